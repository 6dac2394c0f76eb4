/** The frame of a screen whose content is not built yet: its title and nothing else. */
export function ScreenFrame({ title }: { title: string }) {
  return (
    <section className="card screen-frame" aria-label={title}>
      <h2>{title}</h2>
    </section>
  );
}
