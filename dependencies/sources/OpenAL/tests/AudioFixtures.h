#pragma once
// Sound files made at test time (WAV by writing samples, Ogg Vorbis through libvorbisenc) and
// the measures the tests take of a recorded wave file.
#include <cstdint>
#include <string>
#include <vector>

namespace oaltest
{
    // Interleaved samples in -1..1.
    typedef std::vector<float> tSamples;

    tSamples Tone(float afHz, float afSeconds, int alRate, float afAmp = 0.5f, int alChannels = 1);
    // A single full-scale block of alLength samples, then silence up to afSeconds.
    tSamples Click(int alLength, float afSeconds, int alRate);

    // 16-bit PCM.
    bool WriteWav(const std::string& asPath, const tSamples& avSamples, int alRate, int alChannels);
    bool WriteOgg(const std::string& asPath, const tSamples& avSamples, int alRate, int alChannels);
    // The same file but for one codebook of its setup header (alBook; a negative number counts
    // from the last), given this dimension and entry count (a negative value keeps its own).
    // libvorbis takes a dimension of 0 in the header (the book's lookup values go with it, as
    // libvorbis then reads none) and divides by zero or loops for ever when a residue decode
    // reaches the book; the last books of the files WriteOgg makes are residue books.
    bool WriteOggWithCodebook(const std::string& asPath, const tSamples& avSamples, int alRate,
                              int alChannels, int alBook, int alDimension, int alEntries);
    // The same file but for the first code length of one unordered codebook that codes every
    // entry (alBook counts those books from the last, 0 being the last), made alChange bits
    // longer: shorter claims more than the whole code, longer leaves a gap in it. libvorbis
    // takes both in the header and fails to build its decoder at the first read.
    bool WriteOggWithCodeLength(const std::string& asPath, const tSamples& avSamples, int alRate,
                                int alChannels, int alBook, int alChange);
    // The encoder's headers, then one audio packet of a single zero byte, alone on the last
    // page at granule 0: a stream that ends at once. At 44100 Hz libvorbis decodes that packet
    // into a state whose lapping tail has a negative length.
    bool WriteOggEndingAtOnce(const std::string& asPath, int alRate, int alChannels);
    // The bytes of a file (empty when it cannot be read) and back.
    std::vector<unsigned char> ReadBytes(const std::string& asPath);
    bool WriteBytes(const std::string& asPath, const std::vector<unsigned char>& avBytes);
    // Where the Ogg pages after the header pages begin (0 when not found).
    size_t OggAudioStart(const std::vector<unsigned char>& avBytes);
    // Offset and length of every page, in file order.
    std::vector<std::pair<size_t, size_t>> OggPages(const std::vector<unsigned char>& avBytes);
    // Gives one page (offset and length, as OggPages has it) its checksum again after a change.
    void OggSetChecksum(std::vector<unsigned char>& avBytes,
                        const std::pair<size_t, size_t>& aPage);
    // The file with every page after its header pages holding packets that are no audio (their
    // bytes all 0xFF), checksums right: it opens and decodes to nothing.
    std::vector<unsigned char> OggWithoutAudio(std::vector<unsigned char> avBytes);
    // An empty first page (no segments) of a stream of its own.
    std::vector<unsigned char> OggEmptyFirstPage(uint32_t alSerial);
    // The file's first page, alCount empty first pages of other streams (serials 0x40000000
    // on), then the rest of it.
    std::vector<unsigned char> OggWithStreamsBegunBeside(const std::vector<unsigned char>& avBytes,
                                                         int alCount);

    struct cWave
    {
        int mlRate = 0;
        int mlChannels = 0;
        // The first channel only, in -1..1.
        std::vector<float> mvMono;
        // The second channel of a stereo file (right), empty for mono.
        std::vector<float> mvSecond;
    };
    // Reads a 16-bit PCM wave file as OpenAL's wave output writes it.
    bool ReadWave(const std::string& asPath, cWave& aWave);

    double Goertzel(const float* apData, size_t alCount, int alRate, double afHz);
    double Rms(const float* apData, size_t alCount);
    // First and one past the last sample whose magnitude exceeds afLevel; {0, 0} when none.
    std::pair<size_t, size_t> Voiced(const std::vector<float>& avData, float afLevel);
    // The longest run of samples below afLevel inside [alBegin, alEnd).
    size_t LongestQuietRun(const std::vector<float>& avData, size_t alBegin, size_t alEnd,
                           float afLevel);

    // A fresh folder under TMPDIR (or /tmp), kept until the process ends.
    std::string MakeTempDir(const std::string& asTag);
} // namespace oaltest
