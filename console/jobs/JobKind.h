#pragma once

#include <span>

#include "DT/explorer/ExplorerTypes.h"
#include "DT/platform/JobRecord.h"
#include "DT/platform/MgrWnd.h"

// The topics of a job's option sheet. The type of the server decides which page stands for each.
enum OptionTopic : unsigned {
    kGeneralTopic = 1 << 0,
    kMediaTopic = 1 << 1,
    kDestinationTopic = 1 << 2,
    kOperationTopic = 1 << 3,
    kRetryTopic = 1 << 4,
    kCommandsTopic = 1 << 5,
    kLogTopic = 1 << 6,
    kVirusTopic = 1 << 7,
    kAlertTopic = 1 << 8,
    kAdvancedTopic = 1 << 9,
    kShadowCopyTopic = 1 << 10,
};

// How one side of a job is picked.
struct ExplorerKind {
    ExplorerType type = DTEXP_NONE;
    ExplorerTreeType tree = DTTREE_NONE;  // none: the job has no such side
    ExplorerTreeStyle style = DTSTYLE_CHOOSE_ONE;
    int modeCount = 1;
    DWORD treeFlags = 0;

    bool Exists() const { return tree != DTTREE_NONE; }
};

// All that sets one kind of job window apart from the others.
struct JobKind {
    UINT command;
    UINT titleId;
    QueueJobType jobType;
    MgrWndType manager;
    DType type;
    ExplorerKind source;
    ExplorerKind destination;
    unsigned optionTopics;
};

std::span<const JobKind> JobKinds();

// Each gives null when there is no such kind.
const JobKind* FindJobKind(UINT command);
const JobKind* FindJobKind(QueueJobType type);
