#include "core/formulardokument.h"

// A function-local static, built on the first call and shared by every caller.
druck::Dokument& FormularDokument() {
    static druck::Dokument doc;
    return doc;
}
