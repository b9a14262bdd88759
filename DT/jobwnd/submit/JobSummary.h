#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "framework/String.h"

class CDTWnd;
class CRichEditCtrl;

struct SummaryPiece {
    CString text;
    bool heading = false;
};

using JobSummary = std::vector<SummaryPiece>;

// The type, schedule, sources and destination of a packaged job. `runTime` is when it first runs, unless it runs now.
JobSummary SummariseJob(CDTWnd& window, bool runNow, std::time_t runTime);

// Fills the control in one pass: headings bold and underlined, the notes beside the sources italic.
void ShowSummary(const JobSummary& summary, CRichEditCtrl& control);
