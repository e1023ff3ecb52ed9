#include "tradeapp.h"

#include <gdiplus.h>
#include <objbase.h>
#include <openssl/crypto.h>

#include "hostattributes.h"
#include "mytoolkit_util.h"
#include "skinattribute.h"
#include "tradetexttable.h"

namespace {
CTradeApp theApp;
}  // namespace

CTradeApp& GetTradeApp() { return theApp; }

CTradeApp::CTradeApp() {
    // The toolkit's controls in this library show the main program's skin once it is lent
    // (SetSkinAttribute), never an empty registry of the library's own.
    LendSkinRegistry(nullptr);
    char path[4096] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string name;
    SplitPath(path, m_programFolder, name);
}

BOOL CTradeApp::InitInstance() {
    CWinApp::InitInstance();
    // The crypto library would otherwise register its clean-up with the process's exit list,
    // which outlives this library: the program would call into freed code when it ends after
    // a login. The clean-up runs at this library's unload instead (ExitInstance).
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    trade::STradeStartupHost host;
    host.loadTexts = [this] { trade::CTradeTextTable::Instance().Load(m_programFolder); };
    host.text = [](int id) { return trade::CTradeTextTable::Instance().GetText(id); };
    host.startGraphics = [this] {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
        ::CoInitialize(nullptr);
    };
    host.box = [](const std::string& text, const std::string& caption, bool errorIcon) {
        ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | (errorIcon ? MB_ICONERROR : 0));
    };
    trade::RunTradeStartup(m_programFolder, host, m_options);
    return TRUE;  // a missing file never fails the library's load
}

int CTradeApp::ExitInstance() {
    // Inside the library's unload: nothing here may wait for another thread. The host has
    // called UnLink; a connection it left running is abandoned rather than joined, and so is
    // all it still reads and writes: freed under it, the next packet would write freed memory.
    if (trade::CTradeLinkControl::AbandonAtUnload(m_link)) return CWinApp::ExitInstance();
    trade::CTradeSession::DestroyInstance();
    trade::CHostAttributes::DestroyInstance();
    OPENSSL_cleanup();
    return CWinApp::ExitInstance();
}

trade::CTradeLinkControl& CTradeApp::Link() {
    if (!m_link) m_link = new trade::CTradeLinkControl(*trade::CTradeSession::Instance(), trade::CTradeTextTable::Instance());
    return *m_link;
}

trade::SLinkState CTradeApp::LinkState() const { return m_link ? m_link->LinkState() : trade::SLinkState(); }
