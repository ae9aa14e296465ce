#include "framework/base/object.h"

// CObject's record has no creation function and no base, so CreateObject on it returns nullptr and
// every IsDerivedFrom walk ends here.
const CRuntimeClass CObject::classCObject{"CObject", sizeof(CObject), schemaNotSerializable,
                                          nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* each = this; each != nullptr; each = each->m_pBaseClass) {
        if (each == base) {
            return TRUE;
        }
    }
    return FALSE;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
