// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Plays a record of replay_record again and checks the digest after every event: built to WebAssembly
// and run by node, it shows that the page's game is the desktop's, event by event. `replay_check RECORD`
#include "tests/support/scripted_source.h"
#include "web/tests/replay.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// Reads the record line by line and drives one page at a time through it. A run line replaces the
// page and its random source, v and d lines gather up until the next event, and a c or b line
// presses, then compares first what the source handed out and then the digest. The first
// difference ends the program with 1, a wrong argument count or an unreadable file with 2, and a
// full match with 0.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay_check RECORD\n");
        return 2;
    }
    std::ifstream record(argv[1]);
    if (!record) {
        std::fprintf(stderr, "replay_check: cannot read %s\n", argv[1]);
        return 2;
    }
    std::unique_ptr<web::Page> page;
    // Borrowed: the page owns the source once it has been moved in. Null means a run with the
    // game's own generator.
    testsupport::ScriptedSource* script = nullptr;
    std::string recorded;  // the v and d lines since the last event, which the script must write alike
    long lineNumber = 0, events = 0, runs = 0;
    auto fault = [&](const std::string& why) {
        std::fprintf(stderr, "replay_check: %s, line %ld (event %ld of run %ld)\n", why.c_str(), lineNumber, events, runs);
        return 1;
    };
    for (std::string line; std::getline(record, line);) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "run") {
            std::string source;
            in >> source;
            std::unique_ptr<game::RandomSource> random;
            script = nullptr;
            recorded.clear();
            if (source == "scripted") {
                auto scripted = testsupport::ScriptedSource::strict();
                scripted->recordEach(true);
                script = scripted.get();
                random = std::move(scripted);
            } else {
                random = std::make_unique<game::Generator>();
            }
            page = std::make_unique<web::Page>(std::move(random));
            page->start(0);
            ++runs;
        } else if (kind == "v" || kind == "d") {
            std::string value;
            in >> value;
            if (!script)
                return fault("a scripted value in a run with the game's own generator");
            // Only a value is queued; a d line is merely kept for comparison, since the game
            // itself asks for the skip.
            if (kind == "v")
                script->queueValue(replay::fromBits(value));
            // getline dropped the newline, so it is put back to match takeRecord() character for
            // character.
            recorded += line + "\n";
        } else if (kind == "c" || kind == "b") {
            int what = 0;
            double ms = 0;
            std::string expected;
            in >> what >> ms >> expected;
            if (!page || !in)
                return fault("an event that cannot be read");
            const std::string& updates = kind == "c" ? page->pressCell(what, ms) : page->pressButton(what, ms);
            // Must be the recorder's rule exactly, since the flag changes the digest. The count
            // runs on across runs: cell presses 0, 97 and 194 take the whole page.
            const bool wholePage = kind == "b" || events % 97 == 0;
            char got[17];
            // Sixteen digits with leading zeros and the terminator fill the 17 characters, so
            // digests compare as plain text.
            std::snprintf(got, sizeof got, "%016llx", static_cast<unsigned long long>(replay::digest(*page, updates, wholePage)));
            if (script) {
                const std::string taken = script->takeRecord();
                // Looked at before the digest, so that a wrong draw is reported as such and not
                // just as a differing game.
                if (!script->fault().empty())
                    return fault(script->fault());
                if (taken != recorded)
                    return fault("the game took other values or skips than the record gives:\n" + taken);
                recorded.clear();
            }
            if (wholePage)
                if (const std::string why = replay::keepingFault(page->game()); !why.empty())
                    return fault(why);
            if (expected != got)
                return fault(std::string("the game differs after ") + (kind == "c" ? "cell " : "button ")
                             + std::to_string(what) + ": digest " + got + ", recorded " + expected);
            ++events;
        } else {
            return fault("a line that is no part of a record");
        }
    }
    // Without this an empty record would count as a success.
    if (events == 0)
        return fault("no event in the record");
    std::printf("replayed %ld events in %ld runs: every digest equal\n", events, runs);
    return 0;
}
