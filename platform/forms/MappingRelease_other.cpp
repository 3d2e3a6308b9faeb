#include "MappingRelease.h"

// The system keeps the memory of a mapped file as it sees fit; nothing is given back.
MappingRelease::MappingRelease(QByteArrayView) {}

MappingRelease::~MappingRelease() = default;

void MappingRelease::reading(QByteArrayView) {}

void MappingRelease::release(const char *, const char *) const {}
