// A node's path ("goal\objective\...\node") in the form each view wants: one
// line without the goal and with long ancestor names cut, one line per level,
// or an indented outline.
#pragma once
#include <QString>

namespace PathShortening {

// how: 0 and 3 ancestors below the goal joined by " \ ", then the node;
//      2 the same, one line each (line feeds);
//      1 outline from the goal: the goal, then each level on its own line indented by 2 x its level;
//      4 that outline without the goal (the text begins with a line feed);
//      any other value the empty text.
// pathChars: characters kept of each ancestor's caption in modes 0, 2 and 3; negative keeps all.
// The node's own caption is never cut; a path of one field is returned whole in modes 0 to 3.
QString fcnShortenPath(const QString &path, int how, int pathChars);

} // namespace PathShortening
