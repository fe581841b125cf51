// The tournaments page's templates: a tile, the ranking panel and its two kinds of rows.
#pragma once

namespace TournamentsTemplates {
void Register();
}
