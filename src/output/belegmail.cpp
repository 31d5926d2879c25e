#include "output/belegmail.h"

Oeffner<bool(const Belegmail&)>& SendeBelegmail() {
    static Oeffner<bool(const Belegmail&)> o("SendeBelegmail");
    return o;
}
