/*
 * Steps a value by a signed rate that is swapped at either limit, dropping any overshoot.
 */
#include "hud/LinearOscillation.h"

void cKazLinearOscillation::SetUp(float afVal, float afMin, float afMax, float afUpSpeed,
                                  float afDownSpeed)
{
    mfVal = afVal;
    mfMin = afMin;
    mfMax = afMax;
    mfUpSpeed = afUpSpeed;
    // Must be negative, since Update adds it as it stands to bring the value down.
    mfDownSpeed = afDownSpeed;
    mfAdd = afUpSpeed;
}

void cKazLinearOscillation::Update(float afTimeStep)
{
    mfVal += afTimeStep * mfAdd;
    if (mfAdd > 0)
    {
        if (mfVal >= mfMax)
        {
            mfVal = mfMax;
            mfAdd = mfDownSpeed;
        }
    }
    else if (mfVal <= mfMin)
    {
        mfVal = mfMin;
        mfAdd = mfUpSpeed;
    }
}
