/** A screen's error bar and its success bar ("✓ " and the message); each only when it has a text. */
export function MessageBars({ error, message }: { error: string; message: string }) {
  return (
    <>
      {error && (
        <div className="bar bar-error" role="alert">
          {error}
        </div>
      )}
      {message && (
        <div className="bar bar-ok" role="status">
          ✓ {message}
        </div>
      )}
    </>
  );
}
