#pragma once

// Hands the tree library the callback through which its context commands open the job module's dialogs.
void InstallAgentDialogs();
