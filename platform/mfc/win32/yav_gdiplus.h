// GDI+ start-up and shut-down for a program or library that draws with GDI+.
#pragma once
#include "afxwin.h"

// Starts GDI+ once per owner; Shutdown (or the destructor) ends it with the same token.
class CGdiplusSession {
public:
    CGdiplusSession() {}
    ~CGdiplusSession() { Shutdown(); }
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;
    // TRUE when GDI+ is running (started now or before by this object).
    BOOL Startup();
    void Shutdown();
    BOOL IsStarted() const { return m_token != 0; }
    ULONG_PTR Token() const { return m_token; }
private:
    ULONG_PTR m_token = 0;
};
