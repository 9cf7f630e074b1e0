/*
 * Plays Theora video from Ogg files and turns decoded frames into RGB pictures for a texture. Data
 * moves in stages: file bytes enter the Ogg sync state, pages taken from it are queued in the
 * Theora stream, and packets from that stream go to the decoder. Loading decodes the header
 * packets this way and then creates the decoder and the frame buffer. Update decodes up to the
 * play time and sets mbNewFrame, and CopyToTexture later converts and uploads just the newest
 * frame. The loader holds the colour tables that its streams read, so it has to outlive them.
 */
#include "impl/VideoStreamTheora.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "graphics/GraphicsTypes.h"
#include "graphics/Texture.h"
#include "math/Math.h"
#include "math/MathTypes.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Bytes requested per read. An Ogg page can be larger, so several reads may pass before
        // one comes out whole.
        const int32_t kReadSize = 4096;
        // Theora's identification, comment and setup headers. GetHeaders decodes them, while
        // ResetStreams just counts past them.
        const int kHeaderPackets = 3;

        // Every Theora header packet starts with a byte that has its high bit set.
        bool IsTheoraHeaderPage(const ogg_page& aPage)
        {
            // The length is tested before the first byte is read. A byte of 0x80 passes, while
            // 0x01, which starts a Vorbis stream, does not.
            return ogg_page_bos(&aPage) && aPage.body_len > 0 && (aPage.body[0] & 0x80) != 0;
        }

        inline void PutPixel(unsigned char* apOut, const unsigned char* apR,
                             const unsigned char* apG, const unsigned char* apB, unsigned char alY)
        {
            // The table pointers already stand at the row for this pixel's chroma, so luma is the
            // only index left.
            apOut[0] = apR[alY];
            apOut[1] = apG[alY];
            apOut[2] = apB[alY];
        }

        // One pair of picture rows (or, at the bottom of an odd height, one row). A chroma
        // sample covers two columns; an odd last column uses the sample of its half block.
        template <bool tTwoRows>
        void ConvertRows(const unsigned char* apY0, const unsigned char* apY1,
                         const unsigned char* apU, const unsigned char* apV, int alWidth,
                         unsigned char* apOut0, unsigned char* apOut1,
                         const cVideoStreamTheora_Loader* apLoader)
        {
            const unsigned char* pRed = apLoader->GetRedTable();
            const unsigned char* pBlue = apLoader->GetBlueTable();
            const unsigned char* pGreen = apLoader->GetGreenTable();
            const uint16_t* pGreenTerm = apLoader->GetGreenTermTable();

            // With width 5, x takes 0, 2 and 4. At 4 there is no second pixel, so one is written
            // with chroma sample 2.
            for (int x = 0; x < alWidth; x += 2)
            {
                const unsigned int lU = apU[x >> 1];
                const unsigned int lV = apV[x >> 1];
                // Each table row has 256 entries, one per luma value. Red picks its row by V and
                // blue by U; green first turns the U and V pair into a row number from 0 to 1023.
                const unsigned char* pR = pRed + lV * 256;
                const unsigned char* pG = pGreen + pGreenTerm[lU * 256 + lV] * 256;
                const unsigned char* pB = pBlue + lU * 256;

                PutPixel(apOut0 + x * 3, pR, pG, pB, apY0[x]);
                // apY1 and apOut1 are null in the one-row version, so they may be used only behind
                // this test.
                if (tTwoRows)
                    PutPixel(apOut1 + x * 3, pR, pG, pB, apY1[x]);
                if (x + 1 < alWidth)
                {
                    PutPixel(apOut0 + x * 3 + 3, pR, pG, pB, apY0[x + 1]);
                    if (tTwoRows)
                        PutPixel(apOut1 + x * 3 + 3, pR, pG, pB, apY1[x + 1]);
                }
            }
        }
    } // namespace

    //------------------------------------------------------------------
    // Set-up and tear-down

    cVideoStreamTheora::cVideoStreamTheora(const tString& asName,
                                           cVideoStreamTheora_Loader* apLoader)
        : iVideoStream(asName, tWString()), mlWidth(0), mlHeight(0), mpLoader(apLoader),
          mpFile(nullptr), mbLooping(false), mbPaused(false), mbPlaying(false), mfTime(0),
          mbTheoraFound(false), mbDecoderStarted(false), mlBufferSize(kReadSize), mlGranulePos(-1),
          mfFrameTime(0), mbNewFrame(false)
    {
        // The stream and decoder states get no init call here. mbTheoraFound and mbDecoderStarted
        // tell the destructor whether they hold something to clear.
        std::memset(&mOggSyncState, 0, sizeof(mOggSyncState));
        std::memset(&mTheoraStreamState, 0, sizeof(mTheoraStreamState));
        std::memset(&mTheoraInfo, 0, sizeof(mTheoraInfo));
        std::memset(&mTheoraComment, 0, sizeof(mTheoraComment));
        std::memset(&mTheoraState, 0, sizeof(mTheoraState));

        // These three are initialised whatever happens later, so the destructor can clear them
        // even if no file was ever opened.
        theora_comment_init(&mTheoraComment);
        theora_info_init(&mTheoraInfo);
        ogg_sync_init(&mOggSyncState);
    }

    cVideoStreamTheora::~cVideoStreamTheora()
    {
        if (mpFile != nullptr)
            fclose(mpFile);

        ogg_sync_clear(&mOggSyncState);
        if (mbTheoraFound)
            ogg_stream_clear(&mTheoraStreamState);
        // The decoder keeps its own copy of the setup, so it may go first or last.
        if (mbDecoderStarted)
            theora_clear(&mTheoraState);
        theora_info_clear(&mTheoraInfo);
        theora_comment_clear(&mTheoraComment);
    }

    bool cVideoStreamTheora::LoadFromFile(const tWString& asFilePath)
    {
        SetFullPath(asFilePath);

        mpFile = cPlatform::OpenFile(asFilePath, L"rb");
        if (mpFile == nullptr)
            return false;
        msFilePath = asFilePath;
        mbTheoraFound = false;

        // A failure leaves the open file and the half-built states as they are; the destructor
        // releases them.
        if (!GetHeaders())
            return false;
        return InitDecoders();
    }

    //------------------------------------------------------------------
    // Reading the file

    int cVideoStreamTheora::BufferData()
    {
        // Callers have to take out complete pages first. This test removes a waiting page without
        // passing it on, and the resulting 0 looks like the end of the data to them.
        ogg_page page;
        if (ogg_sync_pageout(&mOggSyncState, &page) > 0)
        {
            Warning("Still pages in buffer do not read another one! Go tell the programmer he "
                    "messed up!\n");
            return 0;
        }
        if (mpFile == nullptr)
            return 0;

        // The memory belongs to libogg, and the bytes count only once ogg_sync_wrote reports how
        // many arrived. Near the end of the file that is fewer than requested.
        char* pBuffer = ogg_sync_buffer(&mOggSyncState, mlBufferSize);
        if (pBuffer == nullptr)
            return 0;
        size_t lBytes = fread(pBuffer, 1, static_cast<size_t>(mlBufferSize), mpFile);
        ogg_sync_wrote(&mOggSyncState, static_cast<long>(lBytes));
        return static_cast<int>(lBytes);
    }

    void cVideoStreamTheora::QueuePage(ogg_page* apPage)
    {
        // Pages of other streams are refused by the stream's serial number check.
        if (mbTheoraFound)
            ogg_stream_pagein(&mTheoraStreamState, apPage);
    }

    bool cVideoStreamTheora::GetHeaders()
    {
        tString sPath = cString::To8Char(msFilePath);
        int lHeaders = 0;
        ogg_page page;
        ogg_packet packet;

        // The beginning-of-stream pages all come first; the Theora one starts our stream.
        bool bDone = false;
        while (!bDone)
        {
            if (BufferData() == 0)
            {
                Error("Found no header in video file '%s'\n", sPath.c_str());
                return false;
            }

            // The loop runs on after the Theora stream is found, so that pages already buffered
            // reach the stream and are not left in the way of the next BufferData.
            while (ogg_sync_pageout(&mOggSyncState, &page) > 0)
            {
                if (!ogg_page_bos(&page))
                {
                    QueuePage(&page);
                    continue;
                }

                // An Ogg stream takes only pages with its own serial number, so each starting page
                // is tried in a temporary stream made with that page's number.
                ogg_stream_state testStream;
                ogg_stream_init(&testStream, ogg_page_serialno(&page));
                ogg_stream_pagein(&testStream, &page);

                // A page that ends inside its first packet has no packet to try.
                if (!mbTheoraFound && ogg_stream_packetout(&testStream, &packet) > 0 &&
                    theora_decode_header(&mTheoraInfo, &mTheoraComment, &packet) >= 0)
                {
                    // The byte copy hands testStream's buffers over to the member, so testStream
                    // must not be cleared on this path. Its first packet is already used up, hence
                    // the count of 1.
                    std::memcpy(&mTheoraStreamState, &testStream, sizeof(testStream));
                    mbTheoraFound = true;
                    lHeaders = 1;
                }
                else
                {
                    ogg_stream_clear(&testStream);
                }

                if (mbTheoraFound)
                    bDone = true;
            }
        }

        while (lHeaders < kHeaderPackets)
        {
            // Above 0 is a packet, below 0 a gap in the data, and 0 means more pages are needed. A
            // gap is fatal here, because the decoder cannot be set up with a header missing.
            int lResult = ogg_stream_packetout(&mTheoraStreamState, &packet);
            if (lResult != 0)
            {
                if (lResult < 0 || theora_decode_header(&mTheoraInfo, &mTheoraComment, &packet) < 0)
                {
                    Error("Error parsing Theora stream headers in '%s'; corrupt stream?\n",
                          sPath.c_str());
                    return false;
                }
                ++lHeaders;
                continue;
            }

            if (ogg_sync_pageout(&mOggSyncState, &page) > 0)
            {
                QueuePage(&page);
            }
            else if (BufferData() == 0)
            {
                Error("End of file while searching for codec headers in '%s'.\n", sPath.c_str());
                return false;
            }
        }
        return true;
    }

    bool cVideoStreamTheora::InitDecoders()
    {
        if (!mbTheoraFound)
        {
            theora_info_clear(&mTheoraInfo);
            theora_comment_clear(&mTheoraComment);
            return true;
        }

        // The header gives the size; a decoder that cannot be made for it (too large for
        // memory) leaves nothing to play.
        if (theora_decode_init(&mTheoraState, &mTheoraInfo) != 0)
        {
            Error("Could not start the Theora decoder for '%s'\n",
                  cString::To8Char(msFilePath).c_str());
            return false;
        }
        // mTheoraInfo has to stay intact from here on: ResetStreams builds new decoders from it,
        // and DrawFrameToBuffer reads the picture offsets.
        mbDecoderStarted = true;

        mlWidth = static_cast<int32_t>(mTheoraInfo.frame_width);
        mlHeight = static_cast<int32_t>(mTheoraInfo.frame_height);
        // Three bytes per pixel without row padding, so 320 by 240 takes 230400 bytes. The width
        // is widened first so that the product is formed in size_t.
        size_t lSize = static_cast<size_t>(mTheoraInfo.frame_width) * 3 *
                       static_cast<size_t>(mTheoraInfo.frame_height);
        // The nothrow form gives null when memory runs out, so an oversized picture ends in a
        // failed load and not in an exception.
        mpFrameBuffer.reset(new (std::nothrow) unsigned char[lSize]);
        if (mpFrameBuffer == nullptr)
        {
            Error("Could not allocate a %dx%d frame for video '%s'\n", mlWidth, mlHeight,
                  cString::To8Char(msFilePath).c_str());
            return false;
        }
        std::memset(mpFrameBuffer.get(), 0, lSize);
        return true;
    }

    //------------------------------------------------------------------
    // Playing

    void cVideoStreamTheora::Play()
    {
        // Play does not rewind; it goes on from the current mfTime. Rewinding is done by Stop and
        // EndOfVideo.
        mbPlaying = true;
    }

    void cVideoStreamTheora::Stop()
    {
        mbPlaying = false;
        ResetStreams();
    }

    void cVideoStreamTheora::Update(float afTimeStep)
    {
        if (!mbPlaying || mbPaused || !mbDecoderStarted)
            return;

        mfTime += afTimeStep;

        ogg_packet packet;
        ogg_page page;
        // With play time 0.10 and frame times 0.04, 0.08 and 0.12, three frames are decoded and
        // the loop ends at 0.12. The first two are not drawn, but they have to be decoded because
        // later frames are predicted from earlier ones.
        while (static_cast<double>(mfTime) > mfFrameTime)
        {
            // Queued packets are used first, then buffered pages, then the file. Each refill
            // returns to the top of the loop to try for a packet again.
            int lResult = ogg_stream_packetout(&mTheoraStreamState, &packet);
            if (lResult > 0)
            {
                // A packet the decoder refuses is skipped.
                if (theora_decode_packetin(&mTheoraState, &packet) == 0)
                {
                    // The position comes from the decoder, since many Ogg packets carry no granule
                    // position of their own.
                    mlGranulePos = mTheoraState.granulepos;
                    mfFrameTime = theora_granule_time(&mTheoraState, mlGranulePos);
                    mbNewFrame = true;
                }
                continue;
            }
            // A hole in the stream; the next packet follows it.
            if (lResult < 0)
                continue;

            if (ogg_sync_pageout(&mOggSyncState, &page) > 0)
            {
                QueuePage(&page);
                continue;
            }
            if (BufferData() > 0)
            {
                while (ogg_sync_pageout(&mOggSyncState, &page) > 0)
                    QueuePage(&page);
                continue;
            }

            // Everything is decoded and the last frame has been shown for its time. The end
            // is not taken from the file position: the file is read ahead of play, and ending
            // when it is used up would cut off the frames still buffered (a clip shorter than
            // one read would never get past its first frame).
            EndOfVideo();
            // ResetStreams has set both times to 0, so what is left of this step is dropped and a
            // looping video starts over on the next Update.
            break;
        }
    }

    void cVideoStreamTheora::EndOfVideo()
    {
        // A looping video keeps mbPlaying set, though ResetStreams still clears it if the restart
        // fails. A video that does not loop is rewound too, so a later Play starts at the
        // beginning.
        if (!mbLooping)
            mbPlaying = false;
        ResetStreams();
    }

    bool cVideoStreamTheora::ResetStreams()
    {
        ogg_packet packet;
        ogg_page page;

        // A gap gives a negative result with more packets behind it, so draining goes on until the
        // result is 0.
        while (ogg_stream_packetout(&mTheoraStreamState, &packet) != 0)
        {
        }
        while (ogg_sync_pageout(&mOggSyncState, &page) != 0)
        {
        }
        mfTime = 0;
        mfFrameTime = 0;
        mlGranulePos = -1;
        // Keeps CopyToTexture from asking the new decoder for a picture before it has decoded one.
        mbNewFrame = false;

        if (!mbTheoraFound)
            return false;

        // The stream stays initialised (under its old serial until the header page is found
        // again), so play never meets a cleared stream.
        ogg_stream_reset(&mTheoraStreamState);
        // Drops bytes read ahead from the old position, which would otherwise run into the start
        // of the reopened file.
        ogg_sync_reset(&mOggSyncState);
        // The decoder is not rewound but made anew from the kept mTheoraInfo, which is why the
        // headers need no second decoding. mbDecoderStarted follows the result, so a decoder that
        // failed to start is not cleared later.
        if (mbDecoderStarted)
            theora_clear(&mTheoraState);
        std::memset(&mTheoraState, 0, sizeof(mTheoraState));
        mbDecoderStarted = theora_decode_init(&mTheoraState, &mTheoraInfo) == 0;

        if (mpFile != nullptr)
            fclose(mpFile);
        mpFile = cPlatform::OpenFile(msFilePath, L"rb");

        tString sPath = cString::To8Char(msFilePath);
        if (mpFile == nullptr || !mbDecoderStarted)
        {
            if (mpFile == nullptr)
                Error("Could not reopen video file '%s'; the video stops\n", sPath.c_str());
            else
                Error("Could not restart the Theora decoder for '%s'; the video stops\n",
                      sPath.c_str());
            mbPlaying = false;
            return false;
        }
        BufferData();

        // Skip the three header packets. A file that changed on disk and holds them no more
        // stops the video instead of being searched forever.
        bool bFound = false;
        int lHeaders = 0;
        while (lHeaders < kHeaderPackets)
        {
            if (bFound)
            {
                int lResult = ogg_stream_packetout(&mTheoraStreamState, &packet);
                if (lResult > 0)
                {
                    // Counted without being decoded. The first of the three comes from the page
                    // queued when the stream was recognised below.
                    ++lHeaders;
                    continue;
                }
                if (lResult < 0)
                    continue;
            }

            if (ogg_sync_pageout(&mOggSyncState, &page) > 0)
            {
                if (bFound)
                {
                    QueuePage(&page);
                }
                else if (IsTheoraHeaderPage(page))
                {
                    // The stream takes over the number of the page just found; pages carrying a
                    // number other than the stream's own would be refused.
                    ogg_stream_reset_serialno(&mTheoraStreamState, ogg_page_serialno(&page));
                    ogg_stream_pagein(&mTheoraStreamState, &page);
                    bFound = true;
                }
            }
            else if (BufferData() == 0)
            {
                Error("Video file '%s' lost its Theora headers; the video stops\n", sPath.c_str());
                mbPlaying = false;
                return false;
            }
        }

        // No refill here: whole pages may still wait in the sync state, and a refill would
        // drop one. Update reads on when it runs out.
        return true;
    }

    //------------------------------------------------------------------
    // Output

    bool cVideoStreamTheora::DrawFrameToBuffer()
    {
        yuv_buffer yuv;
        // On success yuv points into the decoder's own memory, so the conversion has to finish
        // before another packet is decoded.
        if (theora_decode_YUVout(&mTheoraState, &yuv) != 0)
            return false;

        // The visible picture may start inside larger coded planes. The check below rounds chroma
        // sizes up: a picture 5 wide at offset 0 needs 3 chroma columns.
        const int lOffX = static_cast<int>(mTheoraInfo.offset_x);
        const int lOffY = static_cast<int>(mTheoraInfo.offset_y);
        const int lW = mlWidth;
        const int lH = mlHeight;
        // The header promises the picture lies inside the decoded planes; check rather than
        // read past them.
        if (lOffX + lW > yuv.y_width || lOffY + lH > yuv.y_height ||
            lOffX / 2 + (lW + 1) / 2 > yuv.uv_width || lOffY / 2 + (lH + 1) / 2 > yuv.uv_height)
        {
            return false;
        }

        // Signed, pointer-wide strides keep the row offsets out of int arithmetic and also allow
        // for planes with a negative stride.
        const ptrdiff_t lYStride = yuv.y_stride;
        const ptrdiff_t lUVStride = yuv.uv_stride;
        const size_t lOutStride = static_cast<size_t>(lW) * 3;
        const unsigned char* pY = yuv.y + lOffY * lYStride + lOffX;
        const unsigned char* pU = yuv.u + (lOffY / 2) * lUVStride + lOffX / 2;
        const unsigned char* pV = yuv.v + (lOffY / 2) * lUVStride + lOffX / 2;
        unsigned char* pOut = mpFrameBuffer.get();

        int y = 0;
        // For height 5 the pairs start at rows 0 and 2, and y ends at 4, which leaves one row for
        // the call after the loop. One chroma row serves two luma rows, so the chroma pointers
        // advance by one stride and luma by two.
        for (; y + 1 < lH; y += 2)
        {
            ConvertRows<true>(pY, pY + lYStride, pU, pV, lW, pOut, pOut + lOutStride, mpLoader);
            pY += 2 * lYStride;
            pU += lUVStride;
            pV += lUVStride;
            pOut += 2 * lOutStride;
        }
        if (y < lH)
            ConvertRows<false>(pY, nullptr, pU, pV, lW, pOut, nullptr, mpLoader);
        return true;
    }

    void cVideoStreamTheora::CopyToTexture(iTexture* apTexture)
    {
        // Repeated calls between frames cost nothing, as mbNewFrame is cleared after an upload. A
        // failed conversion leaves it set, so the next call tries again.
        if (apTexture == nullptr || !mbTheoraFound || mpFrameBuffer == nullptr || !mbNewFrame)
            return;
        if (!DrawFrameToBuffer())
            return;

        apTexture->SetRawData(0, cVector3l(0, 0, 0), cVector3l(mlWidth, mlHeight, 1),
                              ePixelFormat_RGB, mpFrameBuffer.get());
        mbNewFrame = false;
    }

    //------------------------------------------------------------------
    // Loader

    cVideoStreamTheora_Loader::cVideoStreamTheora_Loader()
        : mpRed(new unsigned char[256 * 256]), mpBlue(new unsigned char[256 * 256]),
          mpGreenTerm(new uint16_t[256 * 256]), mpGreen(new unsigned char[1024 * 256])
    {
        AddSupportedExtension("ogv");
        AddSupportedExtension("ogg");

        // For red, a is V; for blue, a is U; in both, b is luma. At a = 128 and b = 126 the chroma
        // part is 0 and 1.164 * 110 = 128.04 is stored as 128 in both tables.
        for (int a = 0; a < 256; ++a)
        {
            for (int b = 0; b < 256; ++b)
            {
                const int i = a * 256 + b;
                const float fA = static_cast<float>(a - 128);
                const float fY = static_cast<float>(b - 16);
                // Clamping comes before the cast, because converting an out-of-range float to
                // unsigned char is undefined. Luma 255 at a = 128 gives about 278 and is stored as
                // 255.
                mpRed[i] = static_cast<unsigned char>(
                    cMath::Clamp(1.164f * fY + 1.596f * fA, 0.0f, 255.0f));
                mpBlue[i] = static_cast<unsigned char>(
                    cMath::Clamp(1.164f * fY + 2.018f * fA, 0.0f, 255.0f));

                // The loop variables change meaning here: a is U and b is V, matching the lU * 256
                // + lV lookup in ConvertRows.
                const float fV = static_cast<float>(b - 128);
                mpGreenTerm[i] = static_cast<uint16_t>(cMath::Clamp(
                    (fV * 0.813f + (-0.391f) * fA + 153.721f) / 307.02f * 1023.0f, 0.0f, 1023.0f));
            }
        }

        // Turns each of the 1024 steps, about 0.3 apart, back into a term, so 153.721 and 307.02
        // have to match the values used above. The detour keeps this table at 262144 entries;
        // indexing by Y, U and V directly would take over 16 million.
        for (int k = 0; k < 1024; ++k)
        {
            const float fTerm = static_cast<float>(k) / 1023.0f * 307.02f - 153.721f;
            for (int y = 0; y < 256; ++y)
            {
                mpGreen[k * 256 + y] = static_cast<unsigned char>(
                    cMath::Clamp(static_cast<float>(y - 16) * 1.164f - fTerm, 0.0f, 255.0f));
            }
        }
    }

    cVideoStreamTheora_Loader::~cVideoStreamTheora_Loader() {}

    iVideoStream* cVideoStreamTheora_Loader::LoadVideo(const tWString& asFile)
    {
        cVideoStreamTheora* pVideo =
            new cVideoStreamTheora(cString::To8Char(cString::GetFileNameW(asFile)), this);
        // Deleting is enough at whatever stage loading failed, since the destructor checks what
        // was opened or started.
        if (!pVideo->LoadFromFile(asFile))
        {
            delete pVideo;
            return nullptr;
        }
        return pVideo;
    }
} // namespace vyr
