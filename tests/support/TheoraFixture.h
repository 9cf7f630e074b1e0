#pragma once
// Writes small Ogg files at test time: Theora clips with chosen pixels (libtheoraenc) and
// Vorbis-only files (libvorbisenc), so no binary media sits in the tree.
#include <functional>
#include <string>

namespace vyrtest
{
    struct YCbCr
    {
        unsigned char y, cb, cr;
    };

    // The luma of frame alFrame in the default clip: 40, 56, 72, ... (distinct per frame).
    inline unsigned char FrameLuma(int alFrame)
    {
        return static_cast<unsigned char>(40 + 16 * (alFrame % 12));
    }

    struct TheoraClip
    {
        // The picture size; the coded frame is the next multiple of 16 around offset + size.
        int mlWidth = 64;
        int mlHeight = 48;
        // Where the picture sits in the coded frame (from the top-left corner).
        int mlPicX = 0;
        int mlPicY = 0;
        int mlFps = 10;
        int mlFrames = 10;
        // A Vorbis stream is muxed in, its header pages ahead of the video's.
        bool mbWithAudio = false;
        // The colour of picture pixel (x, y) in frame f; each 2x2 block takes its chroma from
        // its top-left pixel, and the coded border repeats the picture's edge. When empty,
        // frame f is a flat grey of luma FrameLuma(f).
        std::function<YCbCr(int f, int x, int y)> mPixel;
    };

    // False when the file cannot be written or the encoder refuses the settings.
    bool WriteTheoraClip(const std::string& asPath, const TheoraClip& aClip);

    // A Theora stream whose identification header is followed by a comment header packet that
    // does not parse (its vendor length runs past the packet).
    bool WriteTheoraWithBadCommentHeader(const std::string& asPath);

    // A mono Vorbis file of afSeconds of a 440 Hz tone, with no other stream.
    bool WriteVorbisOgg(const std::string& asPath, float afSeconds);
} // namespace vyrtest
