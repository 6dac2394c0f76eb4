import type { Project } from '../model/project';
import { badge_of, type Badges } from '../model/step_statuses';
import { StructureSections, section_rows } from '../model/steps';
import { tile_line } from './tile_line';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  project: Project;
  badges: Badges;
  onNav: (screen: ScreenKey) => void;
}

/** One tile per structural section: its row count and its warnings. */
export function SectionTiles({ project, badges, onNav }: Props) {
  return (
    <div className="section-tiles">
      {StructureSections.map((section) => {
        const rows = section_rows(project, section).length;
        const warnings = badge_of(badges, section.screen);
        const classes = ['section-tile', warnings > 0 ? 'warn' : '', rows === 0 ? 'dim' : ''].filter(Boolean).join(' ');
        return (
          <button key={section.screen} type="button" className={classes} onClick={() => onNav(section.screen)}>
            <span className="tile-label">{section.label}</span>
            <span className="tile-count num">{rows}</span>
            <span className="tile-line">{tile_line(rows, warnings)}</span>
          </button>
        );
      })}
    </div>
  );
}
