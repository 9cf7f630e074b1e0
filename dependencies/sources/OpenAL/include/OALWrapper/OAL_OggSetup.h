#pragma once
// A check of every Vorbis setup header in an Ogg file before vorbisfile decodes it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads the whole file from its current position and puts the position back. False, with the
// reason in asProblem, when a Vorbis stream's setup header holds a codebook that libvorbis
// accepts but cannot decode (with a dimension of 0 its residue decoding divides by zero or
// never ends; a book without entries is refused too), a codebook whose code lengths do not
// make one whole prefix code, a setup header that cannot be read to its last codebook, or one
// libvorbis cannot build a decoder from. vorbisfile opens such a file and fails its first
// read; the read after it decodes with the codebooks the failed set-up left empty and divides
// by zero. Non-Vorbis streams and files without any setup header pass: vorbisfile refuses
// those itself. The pages are taken as vorbisfile takes them: a page marked as a stream's first
// page starts a new link only once the stream's headers are all in. A page of a stream that
// never began is refused: vorbisfile's seeks in such a file end in libogg copying a negative
// size. So is a page of a stream after another stream's first page came inside its data (after
// a page of it not marked first, before its end page): reading on from there ends the same way.
// A stream cut short with another appended passes, since nothing of it follows.
bool OAL_OggCheckSetup(FILE* apFile, std::string& asProblem);

struct OggVorbis_File;
// Builds the decoder of every link from the headers an opened vorbisfile read, as its first
// read of the link will. False, with the reason, when one cannot be built: the read after that
// failure decodes with half-built codebooks. A build that succeeds is kept and used by those
// reads; one that fails leaves the decoder fit only for ov_clear.
bool OAL_OggDecodersBuild(OggVorbis_File* apDecoder, std::string& asProblem);

// One codebook of a setup header as it is stored.
struct cOAL_OggCodebook
{
    // Where its 16-bit dimension field starts, in bits from the start of the packet.
    uint64_t mlDimensionBit = 0;
    uint32_t mlDimension = 0;
    uint32_t mlEntries = 0;
    // Entries with a code, and the share of the code they take in units of 2^-32 (a whole
    // code is exactly 2^32).
    uint32_t mlUsedEntries = 0;
    uint64_t mlCodeSpace = 0;
    // Where the first entry's 5-bit length field starts in an unordered book that codes every
    // entry (0 in other books).
    uint64_t mlFirstLengthBit = 0;
    // Where its lookup values start and how many bits they take (0 without a lookup).
    uint64_t mlValuesBit = 0;
    uint64_t mlValuesBits = 0;
};

// Reads the codebooks of a Vorbis setup packet ("\x05vorbis" first). False, with the reason,
// when the packet cannot be read to its last codebook.
bool OAL_OggReadCodebooks(const unsigned char* apPacket, long alBytes,
                          std::vector<cOAL_OggCodebook>& avBooks, std::string& asProblem);
