#pragma once
// Suggests a graphics quality level from the OpenGL renderer name, through a database of card
// models and their series codes. A code is letters, then digits ('?' any character), then
// letters ('*' any character in either run of letters).
#include <map>
#include <vector>

#include "system/SystemTypes.h"

class cVideoCardModel
{
public:
    explicit cVideoCardModel(const vyr::tString& asName);
    // Lower case; the words that must all stand in a renderer name.
    vyr::tString msModelName;
    vyr::tStringVec mvWords;
};

class cVideoCardSeries
{
public:
    cVideoCardSeries(cVideoCardModel* apModel, const vyr::tString& asCode, int alRating);

    // The model name, a blank and the code.
    vyr::tString ToString() const;
    // How far the token's number lies from this code's number part, '?' counting as 0; never
    // negative, so a newer card is as far as an older one the same distance away.
    int GetNumericDifference(const vyr::tString& asNumber) const;

    cVideoCardModel* mpModel;
    vyr::tString msCode;
    int mlRating;
};

class cQualityChooser
{
public:
    // Ratings: -1 unsupported, 0 Low, 1 Medium, 2 High, 3 not listed.
    static constexpr int kNotListed = 3;

    explicit cQualityChooser(const vyr::tString& asDatabaseFile);
    ~cQualityChooser();
    cQualityChooser(const cQualityChooser&) = delete;
    cQualityChooser& operator=(const cQualityChooser&) = delete;

    // False when the database could not be read; it is then empty.
    bool IsLoaded() const { return mbLoaded; }
    size_t GetModelCount() const { return mvModels.size(); }

    // The rating of a renderer name; asClosestMatch is set only when the rating comes from a
    // series that is close rather than equal.
    int GetQualityRatingByCardString(const vyr::tString& asCardString,
                                     vyr::tString& asClosestMatch);

    // The words of a name: split at blanks, tabs, line ends and commas.
    static vyr::tStringVec Tokens(const vyr::tString& asText);
    // Longer names first; names of one length keep their file order.
    static bool ModelComparator(const cVideoCardModel* apA, const cVideoCardModel* apB);

private:
    void BuildDatabase();
    void ParseModel(vyr::tStringVec& avTokens);
    void ParseSeries(vyr::tStringVec& avTokens);

    vyr::tString msDatabaseFile;
    bool mbLoaded;
    std::map<cVideoCardModel*, std::vector<cVideoCardSeries*>> m_mapModelSeries;
    std::vector<cVideoCardModel*> mvModels;
    cVideoCardModel* mpCurrentModel;
    cVideoCardSeries* mpExactSeries;
    cVideoCardSeries* mpClosestSeries;
};
