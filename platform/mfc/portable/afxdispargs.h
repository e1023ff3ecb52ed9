// Reading the arguments of an automation event (IDispatch::Invoke of an event sink). They
// arrive in DISPPARAMS last first; out parameters come by reference. Written against the
// members of VARIANT and DISPPARAMS only, so the rules can be checked apart from OLE.
#pragma once
#include <cstdint>

namespace afxdisp {

enum : uint16_t {
    kVtBstr = 8,
    kVtDispatch = 9,
    kVtBool = 11,
    kVtVariant = 12,
    kVtByRef = 0x4000,
};

// The index-th parameter as the event declares it (0 first), or null when there are fewer.
template <class Params>
auto Arg(const Params& dp, unsigned index) -> decltype(dp.rgvarg) {
    if (!dp.rgvarg || index >= dp.cArgs) return nullptr;
    return &dp.rgvarg[dp.cArgs - 1 - index];
}

// A text parameter: a BSTR given by reference inside a variant (as the browser passes URLs)
// or directly; null for anything else.
template <class Variant>
auto Text(const Variant* v) -> decltype(v->bstrVal) {
    if (!v) return nullptr;
    if (v->vt == (kVtByRef | kVtVariant)) {
        const Variant* inner = v->pvarVal;
        return inner && inner->vt == kVtBstr ? inner->bstrVal : nullptr;
    }
    return v->vt == kVtBstr ? v->bstrVal : nullptr;
}

// A cancel flag the handler may set (VARIANT_BOOL by reference); null when it is not one.
template <class Variant>
auto BoolOut(const Variant* v) -> decltype(v->pboolVal) {
    return v && v->vt == (kVtByRef | kVtBool) ? v->pboolVal : nullptr;
}

// A dispatch pointer the handler may fill in (IDispatch** by reference).
template <class Variant>
auto DispatchOut(const Variant* v) -> decltype(v->ppdispVal) {
    return v && v->vt == (kVtByRef | kVtDispatch) ? v->ppdispVal : nullptr;
}

}  // namespace afxdisp
