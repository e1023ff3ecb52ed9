// A trade library of an older build: every export of the table but the receiver registration,
// so binding it must fail with the version message and leave no slot bound.
#include <windows.h>

#define STANDIN_EXPORT(name) \
    extern "C" __declspec(dllexport) int name() { return 0; }

STANDIN_EXPORT(InitDialog)
STANDIN_EXPORT(MoveDlg)
STANDIN_EXPORT(DestoryDialog)
STANDIN_EXPORT(Link2Server)
STANDIN_EXPORT(UnLink)
STANDIN_EXPORT(QuickOrder)
STANDIN_EXPORT(GetCustomUnit)
STANDIN_EXPORT(UpdateQuote)
STANDIN_EXPORT(MenuCmd)
STANDIN_EXPORT(ChangePassword)
STANDIN_EXPORT(SHA1Encrypt)
STANDIN_EXPORT(ChangeRecvWnd)
STANDIN_EXPORT(SetInterfaceColor)
STANDIN_EXPORT(GetUserStatus)
STANDIN_EXPORT(Refresh)
STANDIN_EXPORT(IsNeedChangePwd)
STANDIN_EXPORT(GetUserInfo)
STANDIN_EXPORT(GetUpdateLink)
STANDIN_EXPORT(GetFundSignStatus)
STANDIN_EXPORT(GetCurSelTab)
STANDIN_EXPORT(InitWnd)
STANDIN_EXPORT(MoveWnd)
STANDIN_EXPORT(NotifyTrade)
STANDIN_EXPORT(GetAccessCtrl)
STANDIN_EXPORT(SetSkinAttribute)
STANDIN_EXPORT(GetQuoteSymbolAttrib)
STANDIN_EXPORT(RegQuoteDateChannel)
STANDIN_EXPORT(GetTradePW)
