// CLanguageTable: the main program's replaceable user-interface texts from language.dat
// (sections MAIN, MENU and TRADE; text by numeric id), and what each known dialog, context
// menu and the toolbar take from it.
#pragma once
#include <map>
#include <vector>

#include "afx.h"

#ifdef _WIN32
class CWnd;
class CMenu;
#endif

class CLanguageTable {
public:
    enum { TABLE_MAIN = 0, TABLE_TRADE = 1 };

    // The process-wide table, loaded from the program folder on the first call (a failed
    // load is not tried again).
    static CLanguageTable* Instance();
    // Deletes the table at program exit; a later Instance builds a new one.
    static void DestroyInstance();

    CLanguageTable() {}
    // language.dat of the program folder; on failure tells the user "Open Languager data
    // failed" and leaves the tables empty. 1 loaded, 0 not. After a failure a later Load
    // neither reads the file again nor tells the user again.
    int Load();
    // The same from a given file, without telling the user; the tables are replaced.
    int LoadFile(LPCTSTR path);
    static CString FilePath(LPCTSTR programFolder);

    // table 0 MAIN, 1 TRADE; unknown ids and tables give the empty text.
    CString GetText(int id, int table = TABLE_MAIN) const;
    CString GetMenuText(int id) const;

    // How a failed load is shown; the default is a message box in the Windows build.
    typedef void (*Notifier)(LPCTSTR text);
    static void SetLoadFailureNotifier(Notifier notifier);

    // What a dialog takes: control texts and, when hasCaption, the window caption.
    struct SDialogText {
        int controlId;
        CString text;
    };
    struct SDialogPlan {
        std::vector<SDialogText> controls;
        bool hasCaption = false;
        CString caption;
    };
    SDialogPlan PlanDialogTexts(int templateId) const;

    // What a context menu takes: items by command id, or submenu captions by position; an
    // item marked removeWhenEmpty is removed from the menu when its text is empty.
    struct SMenuText {
        bool byPosition;
        UINT id;
        CString text;
        bool removeWhenEmpty;
    };
    std::vector<SMenuText> PlanMenuTexts(int menuKind) const;
    // Texts of toolbar buttons 0 to 6, in order.
    std::vector<CString> PlanToolbarTexts() const;

#ifdef _WIN32
    // Apply the plans to real windows; a null window or menu is left alone, a command the
    // menu does not hold is passed over.
    void ApplyDialogTexts(int templateId, HWND wnd) const;
    void ApplyMenuTexts(int menuKind, HMENU menu) const;
    void ApplyToolbarTexts(HWND toolbar) const;
    // The same for the framework's objects, as dialogs call it from OnInitDialog and views
    // before TrackPopupMenu; a null object, or one without a handle, is left alone.
    void ApplyDialogTexts(int templateId, CWnd* dialog) const;
    void ApplyMenuTexts(int menuKind, CMenu* menu) const;
#endif

private:
    static void Fill(const std::map<CString, CString>& section, std::map<int, CString>& table);
    static CString Lookup(const std::map<int, CString>& table, int id);

    std::map<int, CString> m_main;
    std::map<int, CString> m_menu;
    std::map<int, CString> m_trade;
    bool m_loadFailed = false;
};
