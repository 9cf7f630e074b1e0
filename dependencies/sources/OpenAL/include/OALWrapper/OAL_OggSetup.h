#pragma once
// The check of an Ogg file's pages and Vorbis setup headers before vorbisfile reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One walk over a whole Ogg file held in memory, before vorbisfile reads any of it. False, with
// the byte offset and the reason in asProblem, when:
// - bytes before the file's end are not a whole page (version 0) with its checksum right; a
//   page cut short by the file's end is let pass, nothing reads it;
// - a page's number is not its stream's last + 1, or its continued-packet flag does not match
//   how the stream's page before it ended (a stream's first page continues nothing);
// - a page of a stream comes before its first page or after its end page;
// - a stream goes on after a first page (of any stream, seen before or not) that came after a
//   page of data: first pages stand in the opening group or after every earlier stream ended,
//   and vorbisfile, taking such a page for a new link, has libogg move a negative size when the
//   earlier stream reads on. A stream cut short with another appended has nothing after it,
//   and passes;
// - more than 32 streams begin in one group;
// - a Vorbis stream's setup header holds a codebook that libvorbis accepts but cannot decode
//   (with a dimension of 0 its residue decoding divides by zero or never ends; a book without
//   entries is refused too), a codebook whose code lengths do not make one whole prefix code,
//   or cannot be read to its last codebook, or libvorbis cannot build a decoder from it.
//   vorbisfile opens such a file and fails its first read; the read after it decodes with the
//   codebooks the failed set-up left empty and divides by zero.
// A first page of a stream begun in this group, before any page of data, is one more page of
// it, as vorbisfile takes it. Non-Vorbis streams pass. Time is linear in the file's size; the
// headers are decoded for at most 32 streams at once.
bool OAL_OggCheckFile(const unsigned char* apData, size_t alSize, std::string& asProblem);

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
