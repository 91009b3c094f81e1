// A library by another name that has the engine's entry points but not its mark: the export
// must refuse it as incompatible without calling anything.

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED void *Ostrel_Initialize(int, int, int, int, void *, void *) {
    return nullptr;
}
EXPORTED void Ostrel_Finalize(void *) {}
EXPORTED void Ostrel_SetIProp(void *, int, int) {}
EXPORTED void Ostrel_SetSProp(void *, int, const char *) {}
EXPORTED int Ostrel_Action(void *, int, void *, void *) {
    return 1;
}
EXPORTED void Ostrel_InitializePage(void *, int, const unsigned char *) {}
