#pragma once
// Ogg/Theora videos: the stream decodes with libogg and libtheora, the loader owns the
// table-driven YUV to RGB conversion shared by all its videos.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theora.h>

#include "graphics/VideoStream.h"
#include "resources/VideoLoader.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cVideoStreamTheora_Loader;

    class cVideoStreamTheora : public iVideoStream
    {
    public:
        cVideoStreamTheora(const tString& asName, cVideoStreamTheora_Loader* apLoader);
        ~cVideoStreamTheora();

        // Opens the file and reads the Theora headers; false when the file cannot be opened
        // (no message) or holds no readable Theora stream (an error line).
        bool LoadFromFile(const tWString& asFilePath);

        void Update(float afTimeStep) override;

        void Play() override;
        void Stop() override;
        void Pause(bool abX) override { mbPaused = abX; }
        bool IsPaused() override { return mbPaused; }
        void SetLoop(bool abX) override { mbLooping = abX; }
        bool IsLooping() override { return mbLooping; }

        void CopyToTexture(iTexture* apTexture) override;

        bool IsPlaying() const { return mbPlaying; }
        // The picture size; 0 before loading.
        int GetWidth() const { return mlWidth; }
        int GetHeight() const { return mlHeight; }
        // The play clock in seconds and the end time of the last decoded frame.
        float GetTime() const { return mfTime; }
        double GetFrameTime() const { return mfFrameTime; }

    private:
        // Reads up to mlBufferSize more bytes into the sync state; the count read, 0 at the
        // end of the file.
        int BufferData();
        void QueuePage(ogg_page* apPage);
        bool GetHeaders();
        bool InitDecoders();
        // The file is used up: stop unless looping, and rewind.
        void EndOfVideo();
        // Back to the first frame, reopening the file. On failure the video is stopped.
        bool ResetStreams();
        // The decoded picture as RGB rows, top to bottom, in the frame buffer.
        bool DrawFrameToBuffer();

        int32_t mlWidth;
        int32_t mlHeight;

        cVideoStreamTheora_Loader* mpLoader;
        FILE* mpFile;

        bool mbLooping;
        bool mbPaused;
        bool mbPlaying;
        float mfTime;

        std::unique_ptr<unsigned char[]> mpFrameBuffer;

        ogg_sync_state mOggSyncState;
        ogg_stream_state mTheoraStreamState;
        theora_info mTheoraInfo;
        theora_comment mTheoraComment;
        theora_state mTheoraState;

        bool mbTheoraFound;
        bool mbDecoderStarted;
        int32_t mlBufferSize;
        int64_t mlGranulePos;
        double mfFrameTime;
        bool mbNewFrame;
    };

    //------------------------------------------------------------------

    class cVideoStreamTheora_Loader : public iVideoLoader
    {
    public:
        // Registers "ogv" and "ogg" and builds the colour tables.
        cVideoStreamTheora_Loader();
        virtual ~cVideoStreamTheora_Loader();

        iVideoStream* LoadVideo(const tWString& asFile) override;

        // One pixel through the tables: four lookups, no arithmetic.
        void YuvToRgb(unsigned char alY, unsigned char alU, unsigned char alV,
                      unsigned char* apRgb) const
        {
            unsigned int lC = mpGreenTerm[alU * 256 + alV];
            apRgb[0] = mpRed[alV * 256 + alY];
            apRgb[1] = mpGreen[lC * 256 + alY];
            apRgb[2] = mpBlue[alU * 256 + alY];
        }

        // Red by V and Y, blue by U and Y, the 10-bit green term by U and V, and green by the
        // green term and Y; each indexed [first * 256 + second].
        const unsigned char* GetRedTable() const { return mpRed.get(); }
        const unsigned char* GetBlueTable() const { return mpBlue.get(); }
        const uint16_t* GetGreenTermTable() const { return mpGreenTerm.get(); }
        const unsigned char* GetGreenTable() const { return mpGreen.get(); }

    private:
        std::unique_ptr<unsigned char[]> mpRed;
        std::unique_ptr<unsigned char[]> mpBlue;
        std::unique_ptr<uint16_t[]> mpGreenTerm;
        std::unique_ptr<unsigned char[]> mpGreen;
    };
} // namespace vyr
