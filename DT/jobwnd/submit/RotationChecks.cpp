#include "DT/jobwnd/submit/RotationChecks.h"

#include <algorithm>

#include "DT/explorer/ServerText.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/platform/Catalog.h"
#include "DT/platform/RotationPages.h"
#include "framework/App.h"
#include "framework/Resources.h"

namespace {

constexpr char kDailyPoolSuffix[] = "_DLY";

bool Refuse(UINT textId) {
    AfxMessageBox(textId, MB_ICONSTOP);
    return false;
}

// The job counts these from 1, the catalog from 0.
WORD CatalogParameter(WORD value) {
    return value > 0 ? value - 1 : 0;
}

void ReportNewPool(MediaPoolKind kind, const CString& name) {
    const UINT textId = kind == MediaPoolKind::Gfs ? IDS_JOB_GFS_POOLS_CREATED : IDS_JOB_POOL_CREATED;
    AfxMessageBox(FormatInserts(textId, {name, name, name}), MB_ICONINFORMATION);
}

bool ConfirmExistingPool(MediaPoolKind kind, const CString& shownName) {
    constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;
    if (kind == MediaPoolKind::Gfs) return AfxMessageBox(IDS_JOB_ASK_RENAME_GFS_POOL, kQuestion) == IDNO;
    return AfxMessageBox(FormatText(IDS_JOB_ASK_USE_POOL, shownName), kQuestion) == IDYES;
}

}  // namespace

bool AcceptRotationDays(const RotationData& rotation, tagKSQJDATATRANSFER& header) {
    if (std::ranges::all_of(rotation.days, [](RotationDay day) { return day == RotationDay::Off; })) {
        return Refuse(IDS_JOB_ROTATION_WITHOUT_DAYS);
    }
    tagDTOPTIONAUX* const aux = header.options ? header.options->aux : nullptr;
    if (aux && (rotation.options & RotationData::kOptionKeepValues)) {
        aux->flags.Set(AuxFlag::RotationValues);
        aux->rotationValue1 = rotation.value1;
        aux->rotationValue2 = rotation.value2;
    }
    return std::ranges::count(rotation.days, RotationDay::Full) > 0 ||
           AfxMessageBox(IDS_JOB_ASK_NO_FULL_BACKUP, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool PrepareRotationPool(const tagKSQJDATATRANSFER& header, const CString& server, ServerType serverType,
                         bool editing) {
    CString name = header.rotationPool;
    if (name.IsEmpty()) return true;
    KSDBSession* const catalog = ksGetDBHandle(server, serverType);
    if (!IsCatalogOpen(catalog)) return false;
    if (serverType == ServerType::NetWare && name.Find(' ') >= 0) return Refuse(IDS_JOB_POOL_NAME_HAS_BLANK);

    const MediaPoolKind kind = header.jobType == QueueJobType::GfsRotation ? MediaPoolKind::Gfs : MediaPoolKind::Single;
    if (kind == MediaPoolKind::Gfs) name += kDailyPoolSuffix;
    const CString shownName = FromServerText(name, serverType);

    // The question comes first: a pool that the operator declines to share keeps its parameters.
    const bool existed = KSDBMediaPoolExists(catalog, name) != FALSE;
    if (existed && !editing && !ConfirmExistingPool(kind, shownName)) return false;
    if (KSDBCreateMediaPool(catalog, name, kind, CatalogParameter(header.poolParameter1),
                            CatalogParameter(header.poolParameter2), CatalogParameter(header.poolParameter3)) != 0) {
        return Refuse(IDS_JOB_POOL_NOT_CREATED);
    }
    if (!existed) ReportNewPool(kind, shownName);
    return true;
}
