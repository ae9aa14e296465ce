// CObject and its run-time class record: a class's name, size and base, and, for a class that
// offers it, creation from the record alone (dynamic creation).
#pragma once

#include "framework/base/wintypes.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF: objects of the class cannot be serialised.
    UINT m_wSchema;
    // nullptr for a class that cannot be created dynamically.
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, owned by the caller; nullptr when the class offers no creation.
    CObject* CreateObject() const;
    // Whether the class is `base` or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

    static const CRuntimeClass classCObject;
};

inline constexpr UINT schemaNotSerializable = 0xFFFF;

#define RUNTIME_CLASS(className) (&className::class##className)

// In a class body: the class's own record (the declaration leaves the access public).
#define DECLARE_DYNAMIC(className)                                                                 \
public:                                                                                            \
    static const CRuntimeClass class##className;                                                   \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className)                                                               \
    DECLARE_DYNAMIC(className)                                                                     \
    static CObject* CreateObject();

// In one source file: the record's definition.
#define IMPLEMENT_RUNTIMECLASS(className, baseClassName, creation)                                 \
    const CRuntimeClass className::class##className {                                              \
#className, sizeof(className), schemaNotSerializable, creation,                            \
            RUNTIME_CLASS(baseClassName)                                                           \
    };                                                                                             \
    const CRuntimeClass* className::GetRuntimeClass() const {                                      \
        return RUNTIME_CLASS(className);                                                           \
    }

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                \
    IMPLEMENT_RUNTIMECLASS(className, baseClassName, nullptr)

#define IMPLEMENT_DYNCREATE(className, baseClassName)                                              \
    CObject* className::CreateObject() {                                                           \
        return new className;                                                                      \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(className, baseClassName, className::CreateObject)
