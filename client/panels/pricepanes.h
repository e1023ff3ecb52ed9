// The main frame's two docking quote panes: a board of all symbols (CPriceListView over a
// CReportTable) and a grid of quote cards (CPriceInfoView over a CPriceInfoObj). Each pane
// hosts one window that turns messages into calls on its chart object; both receive every
// quote packet through registry group 1.
#pragma once
#include "afxwin.h"
#include "priceinfoobj.h"
#include "reporttable.h"

// The window typed characters go on to: the application's main window (tests replace it).
extern CWnd* (*PaneCharTarget)();

class CPriceListWnd : public CWnd {
public:
    CReportTable m_board;
    int m_flags[3] = {1, 1, 1};
    BOOL CreateIn(CWnd* pane);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CPriceInfoWnd : public CWnd {
public:
    CPriceInfoObj m_cards;
    BOOL CreateIn(CWnd* pane);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// What both panes share: creation, registration in group 1, layout, focus, packets and closing.
class CQuotePane : public CDockablePane {
public:
    explicit CQuotePane(int kind) : m_kind(kind) {}
    void AdjustLayout();
    virtual CWnd& Inner() = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual BOOL CreateInner() = 0;
    virtual void OnPacket(const void* packet, int length) = 0;
    virtual void OnRebuild() {}
    virtual void ContextMenu(CPoint screen) = 0;
    int m_kind;
};

class CPriceListView : public CQuotePane {
public:
    CPriceListView() : CQuotePane(2) {}
    CPriceListWnd m_list;
    int m_showTime = 1, m_showHighLow = 1, m_showRelated = 1;
    CWnd& Inner() override { return m_list; }
    // The command the pane's context menu chose (tests set the next one instead of a menu).
    static int (*s_trackMenu)(HMENU menu, CPoint screen, CWnd* owner);

protected:
    BOOL CreateInner() override { return m_list.CreateIn(this); }
    void OnPacket(const void* packet, int length) override;
    void OnRebuild() override;
    void ContextMenu(CPoint screen) override;
};

class CPriceInfoView : public CQuotePane {
public:
    CPriceInfoView() : CQuotePane(1) {}
    CPriceInfoWnd m_cardsWnd;
    CWnd& Inner() override { return m_cardsWnd; }

protected:
    BOOL CreateInner() override { return m_cardsWnd.CreateIn(this); }
    void OnPacket(const void* packet, int length) override;
    void ContextMenu(CPoint screen) override;
};
