// The entry points of the PDF engine library. Each keeps every failure inside: an exception
// from below becomes the failure result the caller expects (a null handle, a nonzero action
// result), never an unwinding through C frames.

#include "pdfengine/OstrelApi.h"
#include "pdfengine/OstrelDocument.h"

#define OSTREL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
OstrelDocument *Document(void *Handle) {
    return static_cast<OstrelDocument *>(Handle);
}
} // namespace

OSTREL_EXPORT void *Ostrel_Initialize(int, int, int, int, OstrelCallback Callback,
                                      void *Component) {
    try {
        return new OstrelDocument(Callback, Component);
    } catch (...) {
        return nullptr;
    }
}

OSTREL_EXPORT void Ostrel_Finalize(void *Handle) {
    try {
        delete Document(Handle);
    } catch (...) {
    }
}

OSTREL_EXPORT void Ostrel_SetIProp(void *Handle, int Id, int Value) {
    try {
        if (Handle) Document(Handle)->SetInteger(Id, Value);
    } catch (...) {
    }
}

OSTREL_EXPORT void Ostrel_SetSProp(void *Handle, int Id, const char *Text) {
    try {
        if (Handle) Document(Handle)->SetString(Id, Text);
    } catch (...) {
    }
}

OSTREL_EXPORT int Ostrel_Action(void *Handle, int Code, void *Argument, void *Data) {
    try {
        return Handle ? Document(Handle)->Action(Code, Argument, Data) : -1;
    } catch (...) {
        return -1;
    }
}

OSTREL_EXPORT void Ostrel_InitializePage(void *Handle, int, const unsigned char *Record) {
    try {
        if (Handle) Document(Handle)->InitializePage(Record);
    } catch (...) {
    }
}

// Marks the library as this engine; callers look for it and never call it.
OSTREL_EXPORT int _Ostrel_Quorvex(void) {
    return 1;
}
