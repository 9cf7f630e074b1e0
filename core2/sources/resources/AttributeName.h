#pragma once
// The name of an attribute as the XML element's getters take it, a tString, made once for the
// place it is read from: loaders read dozens of names per element, most of them too long for
// the string to be built without an allocation on every read. Private to the resources
// module's readers.
#include "system/SystemTypes.h"

#define VYR_ATTR(aName)                                                                            \
    (                                                                                              \
        []() -> const ::vyr::tString&                                                              \
        {                                                                                          \
            static const ::vyr::tString sAttributeName(aName);                                     \
            return sAttributeName;                                                                 \
        }())
