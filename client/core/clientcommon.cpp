#include "clientcommon.h"

#include "clientpublic.h"
#include "yav_fs.h"

namespace {
CClientCommon*& Slot() {
    static CClientCommon* instance = nullptr;
    return instance;
}
}  // namespace

CClientCommon* CClientCommon::Instance() {
    if (!Slot()) Slot() = new CClientCommon;
    return Slot();
}

void CClientCommon::DestroyInstance() {
    delete Slot();
    Slot() = nullptr;
}

CClientCommon::CClientCommon() : m_context(CPublic::Instance()) {
    m_interfaceFolder = m_context->GetProgramFolder() + "interface";
    m_interfaceFolder += yavos::kPathSeparator;
    m_themes[0] = STheme{"深黑", 0};
    m_themes[1] = STheme{"银白", 1};
    m_themes[2] = STheme{"雪白", 2};
}

CClientCommon::~CClientCommon() {}

void CClientCommon::ApplySkinTheme() {
    ::ApplySkinTheme(m_context->m_skinType, this, m_context->m_trade.pfnSetSkinAttribute);
}

std::map<int, CClientCommon::STheme> CClientCommon::CopyThemes() const {
    std::lock_guard<std::mutex> hold(m_themeLock);
    return m_themes;
}
