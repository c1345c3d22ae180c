// The question the login puts first, who opens the model: its text and its
// title (defined with the login in ModelLoading.cpp), for the window check
// to build the box as the login shows it.
#pragma once
#include <QString>

namespace LoginPrompt {
QString enterName();
QString title();
} // namespace LoginPrompt
