// CSPriceInfo: the five-level quote board beside the spot order ticket: five asks over five
// bids with volumes, then the last price, limit-up, previous close and limit-down. A click on
// a price posts WM_SET_ORDER_PRICE to the parent. Drawn in fixed colours, not the skin's.
#pragma once
#include "afxwin.h"
#include "priceboardlogic.h"

namespace trade {

class CSPriceInfo : public CStatic {
public:
    // Stores the quote channel's record and repaints.
    void SetQuote(const SSpotQuoteRecord& quote);
    const CPriceBoardModel& Model() const { return m_model; }

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    SBoardGeometry Geometry() const;
    CPriceBoardModel m_model;
};

}  // namespace trade
