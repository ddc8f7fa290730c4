// MulDiv: a product divided by a number, rounded to the nearest, as the system computes it.
#pragma once

namespace platform {

// a * b / c with a 64-bit intermediate, rounded to the nearest integer, halves away from
// zero. -1 when c is 0 or when the result does not fit an int, as the system's MulDiv does.
int MulDiv(int a, int b, int c);

// MulDiv(|a|, b, c) for every a, INT_MIN included, whose magnitude has no int of its own: the
// size that a font height of either sign stands for.
int magnitudeMulDiv(int a, int b, int c);

}  // namespace platform
