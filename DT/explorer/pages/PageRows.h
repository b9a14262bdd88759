#pragma once

// The building blocks of a tree item's property page.

#include <ctime>
#include <optional>

#include "DT/common/PageHtml.h"
#include "DT/explorer/pages/PageIds.h"

// What a page kind has to show. What it leaves unset stays as the page before had it.
struct ItemPage {
    struct Title {
        CString text;
        CString image;
    };

    std::optional<CString> rows;  // HTML
    std::optional<CString> folderName;
    std::optional<Title> title;
    std::optional<CString> folderNameHtml;  // in place of folderName
};

// The strip with one tab; without a title, the note that there is nothing to show.
CString MakeTabStrip(const CString& title);
CString MakeHeaderRow(const CString& left, const CString& right);
CString MakePropertyRow(const CString& label, CString value, bool standAlone);
CString MakeSpanRow(const CString& text, bool bold, bool standAlone);
// For a value that is HTML already.
CString MakeHtmlPropertyRow(const CString& label, const CString& valueHtml, bool standAlone);

struct PageRow {
    UINT labelId;
    CString value;
};

enum class FirstRow { StandsAlone, LikeTheRest };

// A group row and its property rows.
CString MakeGroup(const std::vector<PageRow>& rows, UINT titleId = IDS_PAGE_GENERAL,
                  FirstRow first = FirstRow::StandsAlone);

// Backslashes for slashes, without doubling one where a slash stands next to it.
CString NormalizeSlashes(const char* path);

// With the digits grouped as the user likes them.
CString NumberText(ULONGLONG number);
// Date and time of day, from seconds since 1970.
CString TimeText(std::time_t time);
