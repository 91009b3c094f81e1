#pragma once

/* The C interface of the PDF engine library (libVemdo_PDF.so), loaded at run time by name.
   Every entry point keeps its failures inside: nothing is thrown across it. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Messages from the engine to its caller: (component, type, integer, text). Type 1 passes a
   message, 2 the page count of an input file, 3 asks whether reading an input file may go on
   (nonzero: stop), 4 asks for a merge text. */
typedef int (*OstrelCallback)(void *Component, int Type, int Value, const char *Text);

/* A recorded page picture: the serialized bytes of a QPicture, drawn in page pixels. */
typedef struct OstrelPicture {
    uint32_t Size;
    const char *Data;
} OstrelPicture;

enum {
    OstrelPageRecordSize = 37,     /* width, height, x/y resolution, rotation, colour, thumbs */
    OstrelMetafileRecordSize = 576 /* x 8, y 12, x/y pixels per inch 24/28 */
};

enum {
    OstrelBeginDocument = 4533, /* data: file name, or null in memory */
    OstrelEndDocument = 4534,
    OstrelStartPage = 4535,
    OstrelEndPage = 4536,
    OstrelDocumentSize = 4537, /* argument: null for the size, else where to copy it */
    OstrelWriteFile = 4538,    /* data: file name */
    OstrelCloseDocument = 4539,
    OstrelDrawMetafile = 4544, /* argument: OstrelPicture, data: metafile record */
    OstrelStartInputPage = 4545,
    OstrelEndInputPage = 4546,
    OstrelDrawText = 4547
};

typedef void *(*OstrelInitializeFn)(int, int, int, int, OstrelCallback, void *);
typedef void (*OstrelFinalizeFn)(void *);
typedef void (*OstrelSetIPropFn)(void *, int, int);
typedef void (*OstrelSetSPropFn)(void *, int, const char *);
typedef int (*OstrelActionFn)(void *, int, void *, void *);
typedef void (*OstrelInitializePageFn)(void *, int, const unsigned char *);

#ifdef __cplusplus
}
#endif
