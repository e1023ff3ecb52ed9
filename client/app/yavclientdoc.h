// CYAVClientDoc: the main program's document; it keeps only the modified flag and takes the
// window title as its own.
#pragma once
#include "afxwin.h"

class CYAVClientDoc : public CDocument {
    DECLARE_DYNCREATE(CYAVClientDoc)
public:
    BOOL OnNewDocument() override;
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
    BOOL IsModified() override { return m_bModified; }
};
