#!/bin/sh
# Runs a command with a name resolver of its own: in a mount namespace of its own, the files
# hosts, resolv.conf and nsswitch.conf of FOLDER stand in for /etc's, so every lookup the command
# makes goes where those files say and nowhere else (a DNS server on a loopback address, or none).
# The command keeps its process id, user and everything else.
# Usage: scripts/with-private-resolver.sh FOLDER COMMAND [ARGUMENT...]
#
# As root the mount namespace is enough. Any other user gets it inside a user namespace of their
# own, where they are root for the mounts, and runs the command as themselves again in a second
# one, so that it has no more rights over files than they have.
set -eu

if [ "${1:-}" != "--inside" ]; then
    folder=$1
    shift
    if [ "$(id -u)" -eq 0 ]; then
        exec unshare --mount "$0" --inside "" "" "$folder" "$@"
    fi
    exec unshare --map-root-user --mount "$0" --inside "$(id -u)" "$(id -g)" "$folder" "$@"
fi

user=$2
group=$3
folder=$4
shift 4
for name in hosts resolv.conf nsswitch.conf; do
    mount --bind "$folder/$name" "/etc/$name"
done
# The name service cache daemon would answer from the system's resolver, past the files above:
# its socket is hidden.
if [ -d /var/run/nscd ]; then
    mount -t tmpfs -o size=16k private-resolver /var/run/nscd
fi
if [ -n "$user" ]; then
    exec unshare --map-user="$user" --map-group="$group" "$@"
fi
exec "$@"
