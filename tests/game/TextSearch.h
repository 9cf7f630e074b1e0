#pragma once
// Looking for a line, or a part of one, in a log or a message.
#include <cstddef>
#include <string>

namespace vyrtest
{
    inline bool Has(const std::string& asText, const std::string& asPart)
    {
        return asText.find(asPart) != std::string::npos;
    }

    // How often asNeedle occurs, overlapping occurrences counted.
    inline size_t Count(const std::string& asText, const std::string& asNeedle)
    {
        size_t lCount = 0;
        for (size_t i = asText.find(asNeedle); i != std::string::npos;
             i = asText.find(asNeedle, i + 1))
            ++lCount;
        return lCount;
    }
} // namespace vyrtest
