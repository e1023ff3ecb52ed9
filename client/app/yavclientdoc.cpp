/*
 * Gives a new document the system title once the base class accepts it.
 */
#include "yavclientdoc.h"

#include "clientpublic.h"

IMPLEMENT_DYNCREATE(CYAVClientDoc, CDocument)

BOOL CYAVClientDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    SetTitle(CPublic::Instance()->GetSystemTitle());
    return TRUE;
}
