/*
 * Finds sound environments by file name and keeps a list of output devices that all instances
 * share through static members. The device list is filled on first request, and a second list
 * holds the devices whose names match the filter. That second list is rebuilt only when the change
 * flag is set.
 */
#include "sound/LowLevelSound.h"

#include "sound/SoundDeviceIdentifier.h"
#include "sound/SoundEnvironment.h"
#include "system/String.h"

namespace vyr
{
    tString iLowLevelSound::msSoundDeviceNameFilter;
    bool iLowLevelSound::mbSoundDeviceNameFilterChanged = true;
    tSoundDeviceVec iLowLevelSound::mvSoundDevices;
    tSoundDeviceVec iLowLevelSound::mvFilteredSoundDevices;

    iLowLevelSound::iLowLevelSound()
        : mfVolume(1.0f), mbListenerAttenuation(true), mbSoundEnvironmentsActive(false),
          mvListenerUp(0, 1, 0), mvListenerForward(0, 0, 1), mvListenerRight(1, 0, 0),
          m_mtxListener(cMatrixf::Identity)
    {
    }

    iLowLevelSound::~iLowLevelSound()
    {
        ClearSoundDeviceLists();
        STLDeleteAll(mlstSoundEnv);
    }

    iSoundEnvironment* iLowLevelSound::GetSoundEnvironmentFromFileName(const tString& asName)
    {
        // Only the argument is lowered, so an environment is found only if its stored name is
        // already lower case.
        tString sLow = cString::ToLowerCase(asName);
        for (iSoundEnvironment* pEnv : mlstSoundEnv)
            if (pEnv->GetFileName() == sLow)
                return pEnv;
        return nullptr;
    }

    tSoundDeviceVec& iLowLevelSound::GetAvailableSoundDevices()
    {
        if (mvSoundDevices.empty())
            PopulateAvailableSoundDevices(mvSoundDevices);
        return mvSoundDevices;
    }

    tSoundDeviceVec& iLowLevelSound::GetFilteredSoundDevices()
    {
        if (mbSoundDeviceNameFilterChanged)
        {
            // The match ignores case: the filter "usb" keeps a device named "USB Headset".
            mbSoundDeviceNameFilterChanged = false;
            mvFilteredSoundDevices.clear();
            tSoundDeviceVec& vAll = GetAvailableSoundDevices();
            tString sFilter = cString::ToLowerCase(msSoundDeviceNameFilter);
            for (iSoundDeviceIdentifier* pDevice : vAll)
            {
                tString sName = cString::ToLowerCase(pDevice->GetName());
                if (!sName.empty() && sName.find(sFilter) != tString::npos)
                    mvFilteredSoundDevices.push_back(pDevice);
            }
        }
        return mvFilteredSoundDevices;
    }

    void iLowLevelSound::ClearSoundDeviceLists()
    {
        // The filtered list borrows pointers that mvSoundDevices owns, so it is emptied before the
        // devices are deleted. Raising the flag forces a rebuild from fresh devices.
        mvFilteredSoundDevices.clear();
        STLDeleteAll(mvSoundDevices);
        mvSoundDevices.clear();
        mbSoundDeviceNameFilterChanged = true;
    }
} // namespace vyr
