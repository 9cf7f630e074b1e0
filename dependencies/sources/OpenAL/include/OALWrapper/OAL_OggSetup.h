#pragma once
// A check of every Vorbis setup header in an Ogg file before vorbisfile decodes it.
#include <cstdio>
#include <string>

// Reads the whole file from its current position and puts the position back. False, with the
// reason in asProblem, when a Vorbis stream's setup header holds a codebook that libvorbis
// would accept but cannot decode safely (a dimension of 0 makes its residue decoding divide by
// zero), or a setup header that cannot be read to its last codebook. Non-Vorbis streams and
// files without any setup header pass: vorbisfile refuses those itself.
bool OAL_OggCheckSetup(FILE* apFile, std::string& asProblem);
