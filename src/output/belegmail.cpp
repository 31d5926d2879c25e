/*
 * A function-local static creates the single SendeBelegmail hook on first use, and every caller
 * shares it.
 */
#include "output/belegmail.h"

Oeffner<Mailzustellung(const Belegmail&)>& SendeBelegmail() {
    static Oeffner<Mailzustellung(const Belegmail&)> o("SendeBelegmail");
    return o;
}
