// Event arguments as an automation event brings them: last first, out parameters by
// reference, URLs as a BSTR inside a variant given by reference. Checked on structures of the
// same shape as VARIANT and DISPPARAMS (the Windows build also runs it on the real ones).
#include "afxdispargs.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <oaidl.h>
typedef VARIANT TVariant;
typedef DISPPARAMS TParams;
typedef VARIANT_BOOL TBool;
typedef wchar_t TChar;
typedef IDispatch* TDispatch;
#else
typedef int16_t TBool;
typedef char16_t TChar;
typedef void* TDispatch;
struct TVariant {
    uint16_t vt;
    uint16_t reserved[3];
    union {
        TChar* bstrVal;
        TVariant* pvarVal;
        TBool* pboolVal;
        TBool boolVal;
        TDispatch* ppdispVal;
        int32_t lVal;
    };
};
struct TParams {
    TVariant* rgvarg;
    long* rgdispidNamedArgs;
    unsigned cArgs;
    unsigned cNamedArgs;
};
#endif

TEST(DispatchArgs, ParametersComeLastFirstAndTypedAccessRefusesOtherTypes) {
    // BeforeNavigate2 as the browser sends it: pDisp, URL, Flags, TargetFrameName, PostData,
    // Headers, Cancel; stored in reverse.
    TChar url[] = {'a', 'p', 'p', ':', 'B', 'e', 'e', 'p', 0};
    TChar plain[] = {'x', 0};
    TVariant urlInner{}, args[7]{};
    urlInner.vt = afxdisp::kVtBstr;
    urlInner.bstrVal = url;
    TBool cancel = 0;
    args[6].vt = afxdisp::kVtDispatch;                        // pDisp
    args[5].vt = afxdisp::kVtByRef | afxdisp::kVtVariant;     // URL
    args[5].pvarVal = &urlInner;
    args[0].vt = afxdisp::kVtByRef | afxdisp::kVtBool;        // Cancel
    args[0].pboolVal = &cancel;
    args[1].vt = afxdisp::kVtBstr;                            // Headers, a plain BSTR
    args[1].bstrVal = plain;
    TParams dp{};
    dp.rgvarg = args;
    dp.cArgs = 7;

    EXPECT_EQ(afxdisp::Arg(dp, 0), &args[6]);
    EXPECT_EQ(afxdisp::Arg(dp, 6), &args[0]);
    EXPECT_EQ(afxdisp::Arg(dp, 7), nullptr);
    EXPECT_EQ(afxdisp::Text(afxdisp::Arg(dp, 1)), url);
    EXPECT_EQ(afxdisp::Text(afxdisp::Arg(dp, 5)), plain);
    EXPECT_EQ(afxdisp::Text(afxdisp::Arg(dp, 0)), nullptr);  // a dispatch is no text
    EXPECT_EQ(afxdisp::Text(afxdisp::Arg(dp, 6)), nullptr);  // nor a flag
    ASSERT_EQ(afxdisp::BoolOut(afxdisp::Arg(dp, 6)), &cancel);
    *afxdisp::BoolOut(afxdisp::Arg(dp, 6)) = -1;  // VARIANT_TRUE
    EXPECT_EQ(cancel, -1);
    EXPECT_EQ(afxdisp::BoolOut(afxdisp::Arg(dp, 1)), nullptr);
    EXPECT_EQ(afxdisp::DispatchOut(afxdisp::Arg(dp, 0)), nullptr);  // by value, not an out pointer

    // A variant by reference that holds no BSTR, or holds nothing, gives no text.
    TVariant number{};
    number.vt = 3;  // VT_I4
    args[5].pvarVal = &number;
    EXPECT_EQ(afxdisp::Text(afxdisp::Arg(dp, 1)), nullptr);
    args[5].pvarVal = nullptr;
    EXPECT_EQ(afxdisp::Text(afxdisp::Arg(dp, 1)), nullptr);

    // Fewer arguments than the event declares, or none at all.
    dp.cArgs = 2;
    EXPECT_EQ(afxdisp::Arg(dp, 0), &args[1]);
    EXPECT_EQ(afxdisp::Arg(dp, 2), nullptr);
    TParams empty{};
    EXPECT_EQ(afxdisp::Arg(empty, 0), nullptr);
    empty.cArgs = 3;  // a count without an array
    EXPECT_EQ(afxdisp::Arg(empty, 0), nullptr);
    EXPECT_EQ(afxdisp::Text<TVariant>(nullptr), nullptr);
}

TEST(DispatchArgs, NewWindowOutPointerAndCancel) {
    TDispatch window = nullptr;
    TBool cancel = 0;
    TVariant args[2]{};
    args[1].vt = afxdisp::kVtByRef | afxdisp::kVtDispatch;
    args[1].ppdispVal = &window;
    args[0].vt = afxdisp::kVtByRef | afxdisp::kVtBool;
    args[0].pboolVal = &cancel;
    TParams dp{};
    dp.rgvarg = args;
    dp.cArgs = 2;
    EXPECT_EQ(afxdisp::DispatchOut(afxdisp::Arg(dp, 0)), &window);
    EXPECT_EQ(afxdisp::BoolOut(afxdisp::Arg(dp, 1)), &cancel);
}
