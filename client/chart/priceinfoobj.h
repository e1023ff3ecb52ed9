// CPriceInfoObj: the quote-card grid, one card (CBaseInfoItem) per symbol with name and code,
// high and low, and sell and buy price buttons with an arrow for the last change. Filled by the
// full quote reply and updated by pushes; tells its host the height the cards need with
// WM_CARDS_RESIZE.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "basedrawobj.h"
#include "chart_types.h"

enum { WM_CARDS_RESIZE = 8024 };

class CBaseInfoItem {
public:
    enum { kUp = 0, kDown = 1, kUnchanged = 2 };
    CBaseInfoItem();
    virtual ~CBaseInfoItem() {}

    virtual void SetImageList(int bitmapId) { m_imageList = bitmapId; }
    // Copies the key and the name when the symbol is known; 1, else 0.
    virtual int SetSymbol(const SSymbolKey* key, const std::string& name);
    virtual int Draw(IChartCanvas* dc);
    // The direction from the change of the last price (none for a first quote), then the copy.
    virtual void ApplyQuote(const SFullQuoteItem* item);
    virtual void SetRect(int l, int t, int r, int b);

    bool HasSymbol() const { return m_key.code[0] != 0; }
    std::string Code() const { return CodeOf(m_key.code); }

    int m_imageList = 0;
    SSymbolKey m_key = {};
    std::string m_name;
    SFullQuoteItem m_quote;
    int m_selected = 0;
    int m_direction = kUnchanged;
    RECT m_card = {0, 0, 0, 0}, m_titleRect = {0, 0, 0, 0}, m_highRect = {0, 0, 0, 0}, m_lowRect = {0, 0, 0, 0},
         m_buy = {0, 0, 0, 0}, m_sell = {0, 0, 0, 0};
};

class CPriceInfoObj : public CBaseDrawObj {
public:
    enum { kCardArrows = 311, kPriceButton = 338, kCardWidth = 200, kCardHeight = 150, kColumnStep = 202,
           kRowStep = 155 };

    CPriceInfoObj();
    void Layout(int rightMargin) override;
    int OnPacket(const void* packet, int length) override;
    // Index of the card under the point, -1 none.
    int HitTest(int x, int y) override;
    int Draw(IChartCanvas* dc) override;
    int OnKeyDown(int key) override;

    virtual int OnLButtonDblClk(int flags, int x, int y);
    virtual int SelectAt(int flags, int x, int y);
    virtual int OnLButtonDown(int flags, int x, int y);
    virtual int SetCardCount(int n);

    void Select(int index);
    int CardsPerRow() const;

    int m_contentHeight = 0;
    HWND m_host = nullptr;
    int m_imageList = kCardArrows;
    std::vector<std::unique_ptr<CBaseInfoItem>> m_cards;
    int m_rows = 0;
    int m_selected = 0;  // -1 none
};

// The size of a bitmap resource (the price button's); its design size where there is none.
SIZE ChartBitmapSize(int bitmapId);
