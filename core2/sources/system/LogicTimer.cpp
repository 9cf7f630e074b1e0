#include "system/LogicTimer.h"

#include "system/LowLevelSystem.h"
#include "system/Platform.h"

namespace vyr
{
    cLogicTimer::cLogicTimer(int alUpdatesPerSec, iLowLevelSystem* apLowLevelSystem)
        : mfLocalTime(0.0), mfLocalTimeAdd(1000.0 / 60.0), mlMaxUpdates(alUpdatesPerSec / 10),
          mlUpdateCount(0), mpLowLevelSystem(apLowLevelSystem)
    {
        SetUpdatesPerSec(alUpdatesPerSec);
    }

    //------------------------------------------------------------------

    void cLogicTimer::SetUpdatesPerSec(int alUpdatesPerSec)
    {
        // A zero rate would make the step infinite and a negative one would run every pass to
        // its limit with negative steps.
        if (alUpdatesPerSec > 0)
            mfLocalTimeAdd = 1000.0 / static_cast<double>(alUpdatesPerSec);
        else
            Warning("Invalid logic update rate %d, keeping the current one\n", alUpdatesPerSec);
        Reset();
    }

    int cLogicTimer::GetUpdatesPerSec() const
    {
        return static_cast<int>(1000.0 / mfLocalTimeAdd);
    }

    float cLogicTimer::GetStepSize() const
    {
        return static_cast<float>(mfLocalTimeAdd) / 1000.0f;
    }

    void cLogicTimer::SetMaxUpdates(int alMax)
    {
        mlMaxUpdates = alMax;
    }

    //------------------------------------------------------------------

    void cLogicTimer::Reset()
    {
        mfLocalTime = GetApplicationTime();
    }

    bool cLogicTimer::WantUpdate()
    {
        ++mlUpdateCount;
        if (mlUpdateCount > mlMaxUpdates)
            return false;

        if (mfLocalTime < GetApplicationTime())
        {
            Update();
            return true;
        }
        return false;
    }

    void cLogicTimer::Update()
    {
        mfLocalTime += mfLocalTimeAdd;
    }

    void cLogicTimer::EndUpdateLoop()
    {
        // The call that met the limit is counted too, so a full pass always lands here.
        if (mlUpdateCount > mlMaxUpdates)
            Reset();
        mlUpdateCount = 0;
    }

    //------------------------------------------------------------------

    double cLogicTimer::GetApplicationTime() const
    {
        return static_cast<double>(static_cast<unsigned int>(cPlatform::GetApplicationTime()));
    }
} // namespace vyr
