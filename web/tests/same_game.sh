#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The page's game is the desktop's: seeded events played natively through the bindings, written down
# with a digest after each, then played again by the WebAssembly build under node, which must reach
# every digest. Usage: same_game.sh RECORDER NODE CHECKER.js [EVENTS]
set -euo pipefail
record=$(mktemp)
trap 'rm -f "$record"' EXIT
"$1" --events "${4:-1000000}" "$record"
if ! "$2" "$3" "$record"; then
    # The native checker tells a record that does not replay at all from a game that differs.
    echo "FAIL: the WebAssembly build plays another game; $(dirname "$1")/replay_check replays the record natively" >&2
    cp "$record" "${TMPDIR:-/tmp}/tamblo2-replay.record" && echo "the record: ${TMPDIR:-/tmp}/tamblo2-replay.record" >&2
    exit 1
fi
