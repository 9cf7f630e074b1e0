#pragma once
// Texts that hid their depth from an earlier nesting scan: a tag shape TinyXML reads otherwise
// than the scan did, then 40,000 open elements (about 120 KB, enough to overflow the parser's
// stack). Every XML reader must refuse each of them before parsing, with its own failure line.
#include <string>
#include <vector>

namespace vyrtest
{
    struct cHiddenDepthXml
    {
        const char* mpWhat;
        std::string msText;
    };

    inline const std::vector<cHiddenDepthXml>& HiddenDepthXml()
    {
        static const std::vector<cHiddenDepthXml> vCases = []
        {
            std::string sOpen;
            for (int i = 0; i < 40000; ++i)
                sOpen += "<a>";
            const char* const vPrefixes[][2] = {
                {"quote after '<'", "<\">"},
                {"quote after '<' inside an element", "<r><\">"},
                {"single quote after '<'", "<'><c><A>"},
                {"digit after '<'", "<1 \">"},
                {"top-level end tag with a quote", "</\"><c>"},
                {"declaration quoting '>' and '<'", "<?xml version='>' encoding='<b c=\"' ?>"},
                {"character number hiding a tag", "<r>&#x<b>x1;"},
            };
            std::vector<cHiddenDepthXml> v;
            for (const auto& prefix : vPrefixes)
                v.push_back({prefix[0], prefix[1] + sOpen});
            return v;
        }();
        return vCases;
    }
} // namespace vyrtest
