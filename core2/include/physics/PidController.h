#pragma once
// Turns an error signal into a correcting output from proportional, integral and derivative
// terms over a short history of errors.
#include <vector>

namespace vyr
{
    template <class T> class cPidController
    {
    public:
        float p = 0, i = 0, d = 0;

        // Sizes both histories; new entries are zero. The indices stay inside the new size.
        void SetErrorNum(int alNum)
        {
            mvErrors.resize(static_cast<size_t>(alNum), T(0));
            mvTimeSteps.resize(static_cast<size_t>(alNum), 0.0f);
            if (mlWrite >= alNum)
                mlWrite = 0;
            if (mlLast >= alNum)
                mlLast = -1;
        }
        int GetErrorNum() const { return static_cast<int>(mvErrors.size()); }

        // Errors stay; with every time step zero they add nothing.
        void Reset()
        {
            mlWrite = 0;
            mlLast = -1;
            for (float& fStep : mvTimeSteps)
                fStep = 0;
            mIntegral = T(0);
            mDerivative = T(0);
        }

        T Output(const T& aError, float afTimeStep)
        {
            if (mvErrors.empty())
                SetErrorNum(10);
            mvErrors[static_cast<size_t>(mlWrite)] = aError;
            mvTimeSteps[static_cast<size_t>(mlWrite)] = afTimeStep;

            mIntegral = T(0);
            for (size_t k = 0; k < mvErrors.size(); ++k)
                mIntegral = mIntegral + mvErrors[k] * mvTimeSteps[k];

            mDerivative = T(0);
            if (mlLast >= 0 && afTimeStep > 0)
                mDerivative = (mvErrors[static_cast<size_t>(mlWrite)] -
                               mvErrors[static_cast<size_t>(mlLast)]) /
                              afTimeStep;

            mlLast = mlWrite;
            if (++mlWrite >= static_cast<int>(mvErrors.size()))
                mlWrite = 0;

            return mvErrors[static_cast<size_t>(mlLast)] * p + mIntegral * i + mDerivative * d;
        }

    private:
        std::vector<T> mvErrors;
        std::vector<float> mvTimeSteps;
        T mIntegral = T(0);
        T mDerivative = T(0);
        int mlWrite = 0;
        int mlLast = -1;
    };
} // namespace vyr
