// MulDiv: a product divided by a number, rounded to the nearest, as the system computes it.
#pragma once

namespace platform {

// a * b / c with a 64-bit intermediate, rounded to the nearest integer, halves away from
// zero. -1 when c is 0 or when the result does not fit an int, as the system's MulDiv does.
int MulDiv(int a, int b, int c);

}  // namespace platform
