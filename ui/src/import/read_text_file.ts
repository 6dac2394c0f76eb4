/** A picked file's bytes. */
function read_bytes(file: File): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as ArrayBuffer);
    reader.onerror = () => reject(reader.error ?? new Error(file.name));
    reader.readAsArrayBuffer(file);
  });
}

/**
 * A picked CSV file as text, decoded strictly: a file that is not UTF-8 is
 * refused with the core's own wording instead of being read with U+FFFD in
 * place of its bad bytes, which would import wrong marks and texts silently.
 */
export async function read_text_file(file: File): Promise<string> {
  const bytes = await read_bytes(file);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw `تعذّر قراءة ${file.name}: stream did not contain valid UTF-8`;
  }
}
