#pragma once

#include <optional>

#include "DT/explorer/panels/MediaPanel.h"
#include "DT/platform/JobNode.h"

// Reading the nodes of a loaded job back into what the panels show.

// The medium that a tape node names; nothing for a missing node or one without a media record.
std::optional<LoadedMedia> MediaOfNode(const tagKSNODE* node);

// The path that a disk destination names. The share of a drive of the local machine becomes that drive; any other
// share stays a share.
CString PathOfNode(const tagKSNODE& node, const CString& localHost);

// "\\NAME ( ADDRESS )\rest" without the address. Parentheses further down the path are part of a folder's name.
CString WithoutMachineAddress(const CString& path);
