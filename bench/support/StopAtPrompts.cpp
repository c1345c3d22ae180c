/*
 * Answers the program's prompts without a user: one responder prints the prompt and ends the
 * process, the other presses chosen buttons and hands whatever it does not recognise to the first.
 */
#include "StopAtPrompts.h"

#include "platform/prompt.h"

#include <cstdio>
#include <cstdlib>

namespace BenchPrompts {

namespace {

class Stopper : public Prompt::Responder {
public:
    Prompt::Reply answer(const Prompt::Request &rq, QWidget *) override {
        const QString text = rq.kind == Prompt::Kind::Custom ? rq.tag : rq.text;
        // simplified() folds line breaks into spaces, so that the report stays on one line, cut to
        // 300 characters of prompt text.
        const QByteArray line = (QStringLiteral("Stopped at a prompt: %1 \"%2\"")
                                     .arg(Prompt::kindName(rq.kind), text.simplified().left(300)))
                                    .toUtf8();
        std::fprintf(stderr, "\n%s\n", line.constData());
        std::fflush(stderr);
        // Skips static destructors and exit handlers and need not flush streams, hence the fflush
        // before it. The caller never gets a reply.
        std::_Exit(3);
    }
};

class Answering : public Prompt::Responder {
public:
    explicit Answering(std::vector<std::pair<QString, int>> m) : mMessages(std::move(m)) {}
    Prompt::Reply answer(const Prompt::Request &rq, QWidget *parent) override {
        // Pieces are tried in the order given and the first one found wins, case-sensitively; an
        // empty piece would match every message.
        if (rq.kind == Prompt::Kind::Message)
            for (const auto &[piece, button] : mMessages)
                if (rq.text.contains(piece)) {
                    Prompt::Reply r;
                    r.button = button;
                    return r;
                }
        return stopper()->answer(rq, parent);
    }

private:
    std::vector<std::pair<QString, int>> mMessages;
};

// Installed before main runs, so a prompt met while a benchmark builds its
// model stops it as well.
[[maybe_unused]] const bool kInstalled = [] {
    Prompt::setResponder(stopper());
    return true;
}();

} // namespace

std::shared_ptr<Prompt::Responder> stopper() {
    // A function-local static is made on first call, so it is ready even when kInstalled asks for
    // it before main.
    static const std::shared_ptr<Prompt::Responder> s = std::make_shared<Stopper>();
    return s;
}

void restore() { Prompt::setResponder(stopper()); }

void answer(std::vector<std::pair<QString, int>> messages) {
    Prompt::setResponder(std::make_shared<Answering>(std::move(messages)));
}

} // namespace BenchPrompts
