/*
 * Ends the process on a broken invariant, and answers type questions by following the class
 * records from base to base up to CObject, whose record has none.
 */
#include "afxbase.h"

#include <cstdio>
#include <cstdlib>

void AfxYavFail(const char* what) {
    std::fprintf(stderr, "framework: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const {
    // Starting at this record makes a class count as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == pBase) return TRUE;
    }
    return FALSE;
}

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
