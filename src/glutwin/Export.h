#ifndef GLUTWIN_EXPORT_H
#define GLUTWIN_EXPORT_H

// The library is compiled with hidden visibility: of a shared build, only
// the classes and functions marked GLUTWIN_EXPORT are seen from outside, so
// that its internal parts can change without a program noticing. In a static
// build the mark changes nothing.
#define GLUTWIN_EXPORT __attribute__((visibility("default")))

#endif
