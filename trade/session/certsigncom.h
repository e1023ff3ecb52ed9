// The signing component's COM interface as the session calls it: IDispatch's slots, then
// Initialize at slot 7, SignData at 9 and GetLastErrorText at 13; the slots between are
// not used here. Shared by the client and the test build of the component.
#pragma once
#include <windows.h>
#include <oaidl.h>

// {0F909DF0-6B9B-477B-ACD8-4833C93CBB97}
static const CLSID kCertSignClsid = {0x0F909DF0, 0x6B9B, 0x477B, {0xAC, 0xD8, 0x48, 0x33, 0xC9, 0x3C, 0xBB, 0x97}};
// {F2CDC519-6622-4389-9AEE-BE1C12AA3B3D}
static const IID kCertSignIid = {0xF2CDC519, 0x6622, 0x4389, {0x9A, 0xEE, 0xBE, 0x1C, 0x12, 0xAA, 0x3B, 0x3D}};

struct ICertSignCom : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Initialize(BSTR subject, LONG reserved1, LONG reserved2, LONG* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8() = 0;
    virtual HRESULT STDMETHODCALLTYPE SignData(BSTR text, BSTR hashName, BSTR* signature) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused12() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastErrorText(BSTR* text) = 0;
};
