// CAnalisysObj: the analysis panel of the main page's chart window: the time-share view, the
// K-line view and the type tabs along its bottom. One of the two views is current (the mode: 16
// time-share, 32 K-line); the panel routes drawing, packets, keys, mouse and commands to it and
// asks each view for its data once per symbol.
#pragma once
#include <vector>

#include "basedrawobj.h"
#include "histechobj.h"
#include "pricevolobj.h"
#include "typectlpic.h"

class CAnalisysObj : public CBaseDrawObj {
public:
    enum { kModeTimeShare = 16, kModeHistory = 32 };
    static constexpr size_t kHistoryLength = 11;

    CAnalisysObj();
    ~CAnalisysObj() override;

    void Layout(int rightMargin) override;
    int OnPacket(const void* packet, int length) override;
    int HitTest(int x, int y) override { return PointIn(m_rect, x, y); }
    int Draw(IChartCanvas* dc) override;
    int OnKeyDown(int key) override;
    int OnCommand(int id) override;
    int OnUpdateCmdUI(IChartCmdUI* cmdUI) override;
    virtual int OnLButtonDown(int x, int y);
    virtual int OnMouseMove(int x, int y);
    virtual int OnLButtonUp(int x, int y);
    virtual int OnLButtonDblClk(int x, int y);
    // (x, y) on the screen, as the host's context-menu message gives it.
    virtual int OnContextMenu(HWND host, int x, int y);

    void SetSymbol(SSymbolInfo* symbol);
    void BuildTypeTabs();
    void SelectView(int view, int request);

    SSymbolInfo* m_symbol = nullptr;
    int m_mode = kModeTimeShare;
    std::vector<unsigned> m_loaded;
    std::vector<unsigned> m_history;
    CPriceVolObj m_timeShare;
    CHisTechObj m_kline;
    CTypeCtlPic m_tabs;
    int m_view = -1;
    int m_lastTab = 0;

private:
    bool Loaded(unsigned mode) const;
    void MoveTabTo(int view);
};
