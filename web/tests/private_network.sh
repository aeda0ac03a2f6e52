#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Runs a command in a network namespace of its own, whose only interface is its loopback: whatever a
# browser asks of the world cannot leave the machine. Where no namespace can be made, the command runs
# as it is, and the browsers' own settings keep them to this machine. Usage: private_network.sh COMMAND...
set -euo pipefail
ip=$(command -v ip || echo /usr/sbin/ip)
if [ ! -x "$ip" ]; then
    echo "SKIP: no ip, which brings the private network's loopback up: tools/web --tests installs iproute2"
    exit 0
fi
inside='"$0" link set lo up && exec "$@"'
if unshare --net true 2>/dev/null; then
    exec unshare --net -- sh -c "$inside" "$ip" "$@"
elif unshare --user --map-root-user --net true 2>/dev/null; then
    exec unshare --user --map-root-user --net -- sh -c "$inside" "$ip" "$@"
fi
echo "NOTE: no network namespace can be made here; the browsers' settings alone keep them to this machine" >&2
exec "$@"
