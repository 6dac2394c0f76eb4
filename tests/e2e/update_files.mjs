// Signed update files for the test-only programs (zorv-ipc-test,
// zorv-devhost-test), which trust the RFC 8032 test key: its private half is
// published in the RFC, so nothing that ships trusts it.
import { createHash, createPrivateKey, sign } from 'node:crypto';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';

const RFC8032_TEST1_SEED = '9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60';
const RFC8032_TEST1_PUBLIC = 'd75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a';

const test_key = createPrivateKey({
  key: {
    kty: 'OKP',
    crv: 'Ed25519',
    d: Buffer.from(RFC8032_TEST1_SEED, 'hex').toString('base64url'),
    x: Buffer.from(RFC8032_TEST1_PUBLIC, 'hex').toString('base64url'),
  },
  format: 'jwk',
});

/** {"format","payload","sig"} of a payload signed with the test key. */
export function signed_update_text(payload) {
  const sig = sign(null, Buffer.from(payload, 'utf8'), test_key).toString('hex');
  return JSON.stringify({ format: 'ZORV-Update-1', payload, sig });
}

/**
 * An installer and the signed update file naming it in `folder`; returns the
 * manifest. The installer records its arguments into $HOME/installer-record
 * unless other bytes are given.
 */
export async function write_update(folder, { version = '1.0.0', file = 'zorv.zvupdate', setup = 'setup.run',
  installer = RECORDING_INSTALLER, notes = 'إصلاحات في الحصر', released = '2024-1-5' } = {}) {
  await mkdir(folder, { recursive: true });
  await writeFile(path.join(folder, setup), installer, { mode: 0o644 });
  const bytes = Buffer.from(installer, 'utf8');
  const manifest = {
    kind: 'update',
    version,
    released,
    setup,
    sha256: createHash('sha256').update(bytes).digest('hex'),
    size: bytes.length,
    notes,
  };
  await writeFile(path.join(folder, file), signed_update_text(JSON.stringify(manifest)));
  return manifest;
}

/** A script installer: writes its arguments and its own path to $HOME/installer-record. */
export const RECORDING_INSTALLER = `#!/bin/sh
{ for a in "$@"; do echo "$a"; done; echo "$0"; } > "$HOME/installer-record.tmp"
mv "$HOME/installer-record.tmp" "$HOME/installer-record"
`;
