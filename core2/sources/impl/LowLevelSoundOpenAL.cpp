/*
 * Drives sound output through the OALWrapper library: lists devices, opens one, loads sound data
 * and passes listener and volume settings on. Device listing and opening go through
 * gpDeviceAccess, which all instances share, while the other calls go straight to the wrapper.
 * Init must succeed before LoadSoundData gives anything but null. A device's ID is its index in
 * the full device list, and both Init and GetCurrentSoundDevice depend on that.
 */
#include "impl/LowLevelSoundOpenAL.h"

#include "OALWrapper/OAL_Funcs.h"
#include "OALWrapper/OAL_Helper.h"
#include "impl/LowLevelSoundOpenALData.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        class cWrapperDeviceAccess : public iOpenALDeviceAccess
        {
        public:
            tStringList GetOutputDevices() override { return OAL_Info_GetOutputDevices(); }
            tString GetDefaultOutputDevice() override { return OAL_Info_GetDefaultOutputDevice(); }
            bool Open(cOAL_Init_Params& aParams) override { return OAL_Init(aParams); }
            tString GetOpenedDeviceName() override
            {
                // Building a string from a null pointer is undefined, so no name becomes the empty
                // string, which FindDeviceID turns into -1.
                const char* pName = OAL_Info_GetDeviceName();
                return pName ? pName : "";
            }
        };

        cWrapperDeviceAccess gWrapperAccess;
        // Never null: SetDeviceAccess puts the wrapper back when given null, so callers use it
        // unchecked. A replacement is borrowed and must stay alive while it is set.
        iOpenALDeviceAccess* gpDeviceAccess = &gWrapperAccess;

        // The wrapper's own error lines go to the engine log as well.
        void WrapperError(const char* asText)
        {
            Error("%s", asText);
        }

        // The first listed device whose name holds the given one; -1 when none does.
        int FindDeviceID(const tString& asName)
        {
            // The match is by substring, so an opened name shorter than the listed one still
            // counts: "Speakers" finds "OpenAL Soft on Speakers". find returns 0 for an empty
            // name, so without the first test such a name would match the first device.
            for (iSoundDeviceIdentifier* pDevice : iLowLevelSound::GetAvailableSoundDevices())
                if (!asName.empty() && pDevice->GetName().find(asName) != tString::npos)
                    return pDevice->GetID();
            return -1;
        }

        const int kDistanceModelNone = 6;
    } // namespace

    void iLowLevelSound::PopulateAvailableSoundDevices(tSoundDeviceVec& avDevices)
    {
        // The old entries are deleted here, so device pointers fetched before a repopulation must
        // not be used after it.
        STLDeleteAll(avDevices);
        tStringList lstNames = gpDeviceAccess->GetOutputDevices();
        tString sDefault = gpDeviceAccess->GetDefaultOutputDevice();
        // An empty default name would be found in every name; it marks none.
        bool bDefaultFound = sDefault.empty();
        int lID = 0;
        for (const tString& sName : lstNames)
        {
            // Only the first hit is marked: with the default "Speakers" and the list "Headset",
            // "Speakers", "Speakers 2", device 1 gets the mark and device 2 does not.
            bool bDefault = !bDefaultFound && sName.find(sDefault) != tString::npos;
            if (bDefault)
                bDefaultFound = true;
            avDevices.push_back(new cSoundDeviceIdentifierOpenAL(lID, sName, bDefault));
            ++lID;
        }
    }

    void cLowLevelSoundOpenAL::SetDeviceAccess(iOpenALDeviceAccess* apAccess)
    {
        gpDeviceAccess = apAccess ? apAccess : &gWrapperAccess;
        // Lists built through the previous access would describe the wrong devices.
        ClearSoundDeviceLists();
    }

    iOpenALDeviceAccess* cLowLevelSoundOpenAL::GetDeviceAccess()
    {
        return gpDeviceAccess;
    }

    cLowLevelSoundOpenAL::cLowLevelSoundOpenAL()
        : mbLogSounds(false), mbInitialized(false), mlCurrentDeviceID(-1)
    {
        // The hook is global to the wrapper rather than tied to this object, so the destructor has
        // to take it off again.
        OAL_SetEngineErrorFunc(WrapperError);
    }

    cLowLevelSoundOpenAL::~cLowLevelSoundOpenAL()
    {
        if (mbInitialized)
            OAL_Close();
        OAL_SetEngineErrorFunc(nullptr);
    }

    void cLowLevelSoundOpenAL::GetSupportedFormats(tStringList& alstFormats)
    {
        alstFormats.push_back("WAV");
        alstFormats.push_back("OGG");
    }

    iSoundData* cLowLevelSoundOpenAL::LoadSoundData(const tString& asName,
                                                    const tWString& asFilePath,
                                                    const tString& asType, bool abStream,
                                                    bool abLoopStream)
    {
        (void)asType;
        // Without a device nothing can be loaded, and Init has said so once already.
        if (!mbInitialized)
            return nullptr;
        cOpenALSoundData* pData = new cOpenALSoundData(asName, abStream);
        // Must come before CreateFromFile, which hands the loop setting to the stream as it loads
        // it.
        pData->SetLoopStream(abLoopStream);
        if (!pData->CreateFromFile(asFilePath))
        {
            delete pData;
            return nullptr;
        }
        return pData;
    }

    void cLowLevelSoundOpenAL::UpdateSound(float afTimeStep)
    {
        (void)afTimeStep;
        OAL_Update();
    }

    void cLowLevelSoundOpenAL::SetListenerAttributes(const cVector3f& avPos, const cVector3f& avVel,
                                                     const cVector3f& avForward,
                                                     const cVector3f& avUp)
    {
        mvListenerPosition = avPos;
        mvListenerVelocity = avVel;
        mvListenerForward = avForward;
        mvListenerUp = avUp;
        // The listener looks along the negated forward vector, so its right is that vector
        // crossed with up; OpenAL derives the same right from what it is given below.
        const cVector3f vAhead = avForward * -1.0f;
        // With the values Init sends, forward (0,0,1) and up (0,1,0), vAhead is (0,0,-1) and the
        // cross product gives (1,0,0): right is +x.
        mvListenerRight = cMath::Vector3Cross(vAhead, avUp);

        cMatrixf mtxRot = cMatrixf::Identity;
        const cVector3f vRows[3] = {mvListenerRight, mvListenerUp, vAhead};
        for (int i = 0; i < 3; ++i)
        {
            mtxRot.m[i][0] = vRows[i].x;
            mtxRot.m[i][1] = vRows[i].y;
            mtxRot.m[i][2] = vRows[i].z;
        }
        m_mtxListener = cMath::MatrixInverse(mtxRot);
        // Set after the inversion, so the matrix holds the position as given; inverted along with
        // the axes it would come out negated and rotated.
        m_mtxListener.SetTranslation(mvListenerPosition);

        OAL_Listener_SetAttributes(&avPos.x, &avVel.x, &vAhead.x, &avUp.x);
    }

    void cLowLevelSoundOpenAL::SetListenerPosition(const cVector3f& avPos)
    {
        // The wrapper takes all four vectors together, so velocity, forward and up are sent again
        // from the last SetListenerAttributes call. mvListenerForward is stored as given, hence
        // the negation here too.
        mvListenerPosition = avPos;
        const cVector3f vAhead = mvListenerForward * -1.0f;
        OAL_Listener_SetAttributes(&mvListenerPosition.x, &mvListenerVelocity.x, &vAhead.x,
                                   &mvListenerUp.x);
    }

    void cLowLevelSoundOpenAL::SetListenerAttenuation(bool abEnabled)
    {
        mbListenerAttenuation = abEnabled;
    }

    void cLowLevelSoundOpenAL::SetSetRolloffFactor(float afFactor)
    {
        OAL_SetRollOffFactor(afFactor);
    }

    void cLowLevelSoundOpenAL::SetVolume(float afVolume)
    {
        mfVolume = afVolume;
        OAL_Listener_SetMasterVolume(afVolume);
    }

    iSoundDeviceIdentifier* cLowLevelSoundOpenAL::GetCurrentSoundDevice()
    {
        tSoundDeviceVec& vDevices = GetAvailableSoundDevices();
        // mlCurrentDeviceID is -1 until Init succeeds, and also when the opened device is not in
        // the list; both cases fall through to the default.
        if (mlCurrentDeviceID >= 0 && mlCurrentDeviceID < static_cast<int>(vDevices.size()))
            return vDevices[mlCurrentDeviceID];
        return GetFirstDefaultDevice();
    }

    iSoundDeviceIdentifier* cLowLevelSoundOpenAL::GetFirstValidDefaultDevice()
    {
        // Prefers the marked default among the filtered devices, then the first of them, so the
        // result is null only when the filter leaves nothing. A caller that needs the true default
        // must check IsDefault, as Init does.
        tSoundDeviceVec& vFiltered = GetFilteredSoundDevices();
        for (iSoundDeviceIdentifier* pDevice : vFiltered)
            if (pDevice->IsDefault())
                return pDevice;
        return vFiltered.empty() ? nullptr : vFiltered.front();
    }

    iSoundDeviceIdentifier* cLowLevelSoundOpenAL::GetFirstDefaultDevice()
    {
        iSoundDeviceIdentifier* pDevice = GetFirstValidDefaultDevice();
        if (pDevice)
            return pDevice;
        // Reached only when the filtered list is empty, because GetFirstValidDefaultDevice returns
        // some device otherwise.
        tSoundDeviceVec& vDevices = GetAvailableSoundDevices();
        for (iSoundDeviceIdentifier* pEntry : vDevices)
            if (pEntry->IsDefault())
                return pEntry;
        return vDevices.empty() ? nullptr : vDevices.front();
    }

    bool cLowLevelSoundOpenAL::TryOpen(const tString& asName, cOAL_Init_Params& aParams)
    {
        aParams.msDeviceName = asName;
        return gpDeviceAccess->Open(aParams);
    }

    bool cLowLevelSoundOpenAL::Init(int alSoundDeviceID, bool abUseEnvironment, int alMaxChannels,
                                    int alStreamUpdateFreq, bool abUseThreading,
                                    bool abUseVoiceManagement, int alMaxMonoSourceHint,
                                    int alMaxStereoSourceHint, int alStreamingBufferSize,
                                    int alStreamingBufferCount, bool abEnableLowLevelLog)
    {
        // A second call changes nothing: its arguments are ignored and the device stays open.
        if (mbInitialized)
            return true;

        mbLogSounds = abEnableLowLevelLog;
        Log(" Initializing OpenAL\n");
        if (mbLogSounds)
            Log("  Sound logging enabled\n");

        cOAL_Init_Params params;
        params.msDeviceName = "";
        params.mlMajorVersionReq = 1;
        params.mlMinorVersionReq = 0;
        params.mlOutputFreq = 44100;
        params.mbUseThread = abUseThreading;
        params.mlUpdateFreq = alStreamUpdateFreq;
        params.mlNumSourcesHint = alMaxChannels;
        params.mbVoiceManagement = abUseVoiceManagement;
        params.mlMonoSourcesHint = alMaxMonoSourceHint;
        params.mlStereoSourcesHint = alMaxStereoSourceHint;
        params.mlStreamingBufferSize = alStreamingBufferSize;
        params.mlStreamingBufferCount = alStreamingBufferCount;
        params.mbUseEFX = abUseEnvironment;
        params.mlNumSlotsHint = 4;
        params.mlNumSendsHint = 4;
        params.mlSlotUpdateFreq = 15;

        tSoundDeviceVec& vDevices = GetAvailableSoundDevices();
        Log("  Available OpenAL devices:\n");
        for (iSoundDeviceIdentifier* pDevice : vDevices)
        {
            Log("   %i. %s", pDevice->GetID(), pDevice->GetName().c_str());
            Log("%s\n", pDevice->IsDefault() ? "(OpenAL default)" : "");
        }
        // Neither case ends the game: it runs on without sound.
        if (vDevices.empty())
        {
            Log("   No sound devices available! Check your OpenAL installation\n");
            Error("No sound device could be opened; continuing without sound\n");
            return false;
        }

        // A device picked as "the default" that the list does not mark as such is only a
        // guess: the driver's own default, opened by the empty name, is the real one.
        auto DefaultName = [](iSoundDeviceIdentifier* apDevice)
        { return apDevice && apDevice->IsDefault() ? apDevice->GetName() : tString(); };

        tSoundDeviceVec& vFiltered = GetFilteredSoundDevices();
        // How alSoundDeviceID is read: 0 up to the list size less one picks that device, even one
        // the filter leaves out; -1 and -2 ask for a default and, with filtered devices present,
        // end up at the same one. Any other number, such as 99 with three devices, leaves the name
        // empty and so lets the driver choose. With nothing left by the filter the number is
        // ignored.
        int lID = alSoundDeviceID;
        tString sName;
        iSoundDeviceIdentifier* pChosen = nullptr;
        if (vFiltered.empty())
        {
            Warning("  No valid sound devices available! Using implementation default\n");
            pChosen = GetFirstDefaultDevice();
            sName = DefaultName(pChosen);
        }
        else if (alSoundDeviceID >= 0 && alSoundDeviceID < static_cast<int>(vDevices.size()))
        {
            sName = vDevices[alSoundDeviceID]->GetName();
        }
        else if (alSoundDeviceID == -1)
        {
            pChosen = GetFirstValidDefaultDevice();
            sName = DefaultName(pChosen);
        }
        else if (alSoundDeviceID == -2)
        {
            pChosen = GetFirstDefaultDevice();
            sName = DefaultName(pChosen);
        }
        // An empty name leaves the choice to the driver, so the ID is unknown until the device is
        // open; the step after the first TryOpen looks it up.
        if (pChosen)
            lID = sName.empty() ? -1 : pChosen->GetID();

        Log("  Trying to open device '%s'... ", sName.c_str());
        // The name becomes part of a log file name, so spaces are replaced: "Sound Card" gives
        // "VYR_OpenAL_Sound_Card". Logging is set up before the first attempt so that failures to
        // open can be logged too.
        tString sLogName = sName;
        for (char& c : sLogName)
            if (c == ' ')
                c = '_';
        OAL_SetupLogging(mbLogSounds, eOAL_LogOutput_File, eOAL_LogVerbose_High,
                         "VYR_OpenAL_" + sLogName);

        bool bOpened = TryOpen(sName, params);
        if (bOpened && sName.empty() && pChosen)
        {
            // Opened by the driver's choice: find which entry that is.
            int lFound = FindDeviceID(gpDeviceAccess->GetOpenedDeviceName());
            // When the opened name matches no entry, the guessed device stands in, so the ID still
            // points into the list.
            lID = lFound >= 0 ? lFound : pChosen->GetID();
        }
        if (!bOpened)
        {
            Log("Failed\n  Finding first device matching filter that works... ");
            // From here on each step runs only if the ones before it failed: filtered devices in
            // list order, then a marked default from the full list, then the driver's own choice.
            // Whichever opens also sets lID.
            for (iSoundDeviceIdentifier* pDevice : vFiltered)
            {
                if (TryOpen(pDevice->GetName(), params))
                {
                    bOpened = true;
                    lID = pDevice->GetID();
                    Log("  Device name: %s\n", pDevice->GetName().c_str());
                    break;
                }
            }
        }
        if (!bOpened)
        {
            Log("Failed\n  Trying with default device... ");
            for (iSoundDeviceIdentifier* pDevice : vDevices)
            {
                if (pDevice->IsDefault() && TryOpen(pDevice->GetName(), params))
                {
                    bOpened = true;
                    lID = pDevice->GetID();
                    Log("  Device name: %s\n", pDevice->GetName().c_str());
                    break;
                }
            }
        }
        if (!bOpened)
        {
            Log("Failed\n  Trying to let your OpenAL driver pick the device... ");
            if (TryOpen("", params))
            {
                bOpened = true;
                tString sOpened = gpDeviceAccess->GetOpenedDeviceName();
                // Can be -1 when the driver picked an unlisted device; sound works all the same,
                // and GetCurrentSoundDevice then answers with a default.
                lID = FindDeviceID(sOpened);
                Log("  Device name: %s\n", sOpened.c_str());
            }
        }
        if (!bOpened)
        {
            Log("Failed! Check your OpenAL installation\n");
            Error("No sound device could be opened; continuing without sound\n");
            return false;
        }

        // Set only after a device has opened, so a failed Init leaves the object able to try again
        // and the destructor with nothing to close.
        mlCurrentDeviceID = lID;
        mbInitialized = true;
        Log("Success!\n");
        OAL_SetDistanceModel(static_cast<eOAL_DistanceModel>(kDistanceModelNone));
        Log("  Number of mono sources: %d\n", OAL_Info_GetNumSources());
        Log("  Streaming setup: %d Buffers x %d bytes each\n", OAL_Info_GetStreamBufferCount(),
            OAL_Info_GetStreamBufferSize());

        // OpenAL keeps listener state in a context, so these defaults can be sent only once a
        // device is open.
        SetListenerAttributes(cVector3f(0, 0, 0), cVector3f(0, 0, 0), cVector3f(0, 0, 1),
                              cVector3f(0, 1, 0));
        SetVolume(1);
        return true;
    }

    void cLowLevelSoundOpenAL::SetEnvVolume(float afEnvVolume)
    {
        (void)afEnvVolume;
    }

    iSoundEnvironment* cLowLevelSoundOpenAL::LoadSoundEnvironment(const tString& asFilePath)
    {
        (void)asFilePath;
        // Environments are not supported here: each path gives null, and the setters around it do
        // nothing.
        return nullptr;
    }

    void cLowLevelSoundOpenAL::SetSoundEnvironment(iSoundEnvironment* apSoundEnv)
    {
        (void)apSoundEnv;
    }

    void cLowLevelSoundOpenAL::FadeSoundEnvironment(iSoundEnvironment* apSourceSoundEnv,
                                                    iSoundEnvironment* apDestSoundEnv, float afT)
    {
        (void)apSourceSoundEnv;
        (void)apDestSoundEnv;
        (void)afT;
    }
} // namespace vyr
